#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/services/purchasing/IPurchaseSheet.h"

#include <functional>
#include <string>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine

namespace Vorn::Platform::Services {

// The purchase store's sheet over the game: the product's title, what it pays and its price, with
// BUY and CANCEL (and the back key) before anything is charged. One purchase at a time.
class PurchaseSheet final : public Engine::Component, public IPurchaseSheet {
public:
    struct Description {
        std::string title;
        std::string pays;
    };
    // What the store's listing says of a product; an empty title shows the product id.
    using Describe = std::function<Description(const std::string& productId)>;

    // Builds the sheet, hidden, in `scene` (the persistent scene, drawn over every other).
    static PurchaseSheet& Build(Engine::Scene& scene, Describe describe);

    void Ask(const StoreListing& listing, std::function<void(bool buy)> answer) override;
    bool IsShown() const;

    struct Parts {
        Engine::GameObject* root = nullptr;
        Engine::Text* title = nullptr;
        Engine::Text* pays = nullptr;
        Engine::Text* price = nullptr;
        Engine::Button* buy = nullptr;
        Engine::Button* cancel = nullptr;
    };
    PurchaseSheet(Describe describe, Parts parts);

private:
    void Answer(bool buy);

    Describe _describe;
    Parts _parts;
    std::function<void(bool)> _answer;
    Engine::EventSubscription _onBuy;
    Engine::EventSubscription _onCancel;
};

}  // namespace Vorn::Platform::Services
