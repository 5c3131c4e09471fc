#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/scene/Component.h"
#include "view/ui/MenuActions.h"
#include "view/ui/ScreenRow.h"

#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
}  // namespace Vorn::Platform::Engine

namespace Vorn::View::UI {

// Marks the root object of a screen (a panel) that a menu action leads to, and reads its rows.
// Screen builders name the objects of a row "Name", "Description", "Level" and "Time". The close
// button closes the screen (set it before the screen wakes).
class MenuScreen final : public Platform::Engine::Component {
public:
    // Editor fields.
    // The menu action that leads to this screen.
    MenuActions Action = MenuActions::SlotMachine;
    // The screen's automation name ("News", "Revenge", ...).
    std::string Name;
    // Null when the menu action itself opens the screen; otherwise the button (a tab) on the open
    // screen of the same action that opens this one.
    Platform::Engine::Button* Opener = nullptr;
    // The object whose active direct children are the rows, in order (the screen's own root for a
    // screen whose rows are its buttons); null: no rows.
    Platform::Engine::GameObject* RowParent = nullptr;
    Platform::Engine::Button* CloseButton = nullptr;

    void Open();
    void Close();
    bool IsOpen() const;

    // The rows as they stand. Objects hidden inside the screen do not count; a closed screen
    // still reads its rows.
    std::vector<ScreenRow> Rows() const;

    // The menu screens of a scene, in the order of its objects (depth first), open or not.
    static std::vector<MenuScreen*> InScene(const Platform::Engine::Scene& scene);
    // The shown menu button of the scene that fires `action` (the one a player taps), or null.
    static Platform::Engine::Button* MenuButtonFor(const Platform::Engine::Scene& scene, MenuActions action);

protected:
    void Awake() override;

private:
    Platform::Engine::EventSubscription _onClose;
};

}  // namespace Vorn::View::UI
