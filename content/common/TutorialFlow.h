#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/core/Vector2.h"
#include "platform/flowgraph/Flow.h"
#include "platform/signals/Connection.h"
#include "view/TutorialView.h"

#include <array>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Tables {
struct TutorialScript;
struct TutorialStep;
}  // namespace Vorn::Tables
namespace Vorn::Model {
class TutorialMode;
}
namespace Vorn::Model {
class Tutorial;
}
namespace Vorn::Controller {
class PaylineTargetController;
class TutorialController;
}
namespace Vorn::Installer {
class SceneWiring;
}

namespace Vorn::Content {

// The tutorial's script played in a scene: while the current step belongs to this scene it shows
// the step's hint, marks the widget the step asks for and lets the pointer reach nothing else;
// the step's action (Tables::TutorialStep::Until) advances it, the last one completes the tutorial.
// While the step belongs to another scene (the attack a spin opens) every tap is held. A player
// who has completed the tutorial, or a run that does not guide it, meets none of this.
class TutorialFlow final : public Platform::FlowGraph::Flow {
public:
    // Adds the tutorial's overlay, drawn over everything built so far, and this flow to the scene.
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring, std::string sceneName);

    struct Parts {
        Required<Platform::Engine::GameObject> overlay = nullptr;
        // Around the hole over the asked widget: below, above, left, right.
        std::array<Required<Platform::Engine::GameObject>, 4> blockers{};
        Required<Platform::Engine::GameObject> mask = nullptr;  // catches the taps outside the widget
        Required<Platform::Engine::GameObject> marker = nullptr;
        Required<Platform::Engine::GameObject> hint = nullptr;
        Required<Platform::Engine::Text> hintText = nullptr;
        Required<Platform::Engine::GameObject> next = nullptr;  // the hint's OK button ("TutorialNext")
    };

    TutorialFlow(Platform::FlowGraph::FlowSignalHub& hub, Platform::Signals::SignalHub& signalBus,
                 const Tables::TutorialScript& script, const Model::TutorialMode& mode, Model::Tutorial& tutorial,
                 Controller::TutorialController& controller, Controller::PaylineTargetController& payline,
                 std::string sceneName, Parts parts);

    // The step shown here now, or null (none of this scene's, or the tutorial is not led).
    const Tables::TutorialStep* ShownStep() const { return _shown; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate(float frameTime) override;

private:
    // Shows the current step (or hides everything) after a change of the step.
    void Show();
    void Advance(const Tables::TutorialStep& step);
    // The objects the step names, shown or not, in scene order.
    std::vector<Platform::Engine::GameObject*> Widgets(const std::string& name) const;
    void PlaceHole();
    bool InHole(Platform::Engine::Vector2 at) const;
    void EnableAutoSpin(bool enabled);

    Platform::Signals::SignalHub& _signalBus;
    const Tables::TutorialScript& _script;
    const Model::TutorialMode& _mode;
    View::TutorialView _tutorial;
    Controller::PaylineTargetController& _payline;
    std::string _sceneName;
    Parts _parts;
    const Tables::TutorialStep* _shown = nullptr;
    std::vector<Platform::Engine::GameObject*> _widgets;  // of the shown step
    bool _started = false;
    int32_t _queuedFor = 0;
    int _shots = 0;
    bool _tapped = false;  // the asked widget was clicked this frame  // of the attack or raid, while a step waits for them  // the step whose combination was queued last
    std::vector<Platform::Signals::Connection> _connections;
    std::vector<Platform::Engine::EventSubscription> _clicks;
};

}  // namespace Vorn::Content
