#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller {
class ISceneTransitionHandler;
}
namespace Vorn::Controller::Backend {
class LoginController;
}
namespace Vorn::Controller::Facebook {
class IFacebook;
}

namespace Vorn::View::UI {

// The first screen: a registered player logs in at once, a new one chooses to play as a guest or
// with Facebook; an update demand raises the forced-update signal; a logged-in player moves on to
// the Game scene.
//
// Pressing either button disables both until the request it started has ended (the Login signal,
// which also comes on a failure); a refresh meanwhile leaves them disabled.
//
// Beyond the first refresh after 0.5 s, the screen refreshes every 0.5 s for as long as it waits,
// so an answer that fires no signal (an update demand) still reaches it. A registered player whose
// login failed tries again after 1 s, then 2, 4 ... up to 60 s between tries.
class LoginScreen final : public Platform::Engine::Component {
public:
    static constexpr float RefreshSeconds = 0.5f;
    static constexpr float FirstRetrySeconds = 1.0f;
    static constexpr float LongestRetrySeconds = 60.0f;

    // Editor fields: the group of login buttons, an optional waiting indicator, the player id text,
    // the two buttons and the forced-update signal (none: nothing is raised).
    Platform::Engine::GameObject* Buttons = nullptr;
    Platform::Engine::GameObject* Loader = nullptr;
    Platform::Engine::Text* PlayerId = nullptr;
    void SetEditorFields(Platform::Engine::Button* fbButton, Platform::Engine::Button* guestButton,
                         const Platform::FlowGraph::SignalDefinition* forceUpdateSignal);

    void Init(Platform::Signals::SignalHub& signalBus, Controller::Facebook::IFacebook& facebook,
              Controller::Backend::LoginController& login, Controller::ISceneTransitionHandler& scenes);

    void Refresh();
    void OnGuestButton();
    void OnFacebookButton();
    // The update prompt's button: the game's page in the store.
    void GoToStore();

    // Seconds until the next login try after a failure; 0 while none is planned.
    float SecondsToRetry() const { return _retryIn; }

protected:
    void Start() override;
    void Update(float frameTime) override;

private:
    void SetButtonsInteractable(bool interactable);
    void OnLoginEnded();

    Platform::Engine::Button* _fbButton = nullptr;
    Platform::Engine::Button* _guestButton = nullptr;
    const Platform::FlowGraph::SignalDefinition* _forceUpdateSignal = nullptr;
    Controller::Facebook::IFacebook* _facebook = nullptr;
    Controller::Backend::LoginController* _login = nullptr;
    Controller::ISceneTransitionHandler* _scenes = nullptr;
    std::vector<Platform::Signals::Connection> _connections;
    float _sinceStart = 0.0f;
    float _sinceRefresh = 0.0f;
    bool _shown = false;
    bool _leaving = false;
    // A button started a registration or login whose Login signal has not come yet.
    bool _requestUnderWay = false;
    float _retryIn = 0.0f;
    float _nextRetryDelay = FirstRetrySeconds;
};

}  // namespace Vorn::View::UI
