#pragma once

#include "platform/engine/scene/Component.h"

#include <string>

namespace Vorn::Platform::Engine {
class Text;
}
namespace Vorn::Controller {
class SupportController;
}

namespace Vorn::View::UI {

// The settings screen: the player's id and the support link.
class SettingsView final : public Platform::Engine::Component {
public:
    // Editor field: where the player's id is shown ("Player ID: ..."), refreshed whenever the
    // screen opens.
    Platform::Engine::Text* PlayerId = nullptr;

    void Init(Controller::SupportController& support);

    std::string UserID() const;
    void OnSupport();

protected:
    void OnEnable() override;

private:
    Controller::SupportController* _support = nullptr;
};

}  // namespace Vorn::View::UI
