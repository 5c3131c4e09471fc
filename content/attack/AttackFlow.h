#pragma once

#include "model/InteractionMode.h"
#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/routine/Routine.h"
#include "platform/flowgraph/Flow.h"

#include <array>
#include <cstdint>

namespace Vorn::Platform::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Vorn::Platform::Engine
namespace Vorn::Controller {
class AttackController;
}
namespace Vorn::Model {
class ICharacters;
}
namespace Vorn::View::FlowSignals {
struct RaidShot;
}
namespace Vorn::View::Attack {
class AttackClose;
}
namespace Vorn::View::Territory {
class Crosshairs;
class TerritoryTargetView;
}  // namespace Vorn::View::Territory

namespace Vorn::Content {

// The attack and raid scenes' graph, from the opened territory to AttackDone: a tap on a crosshair
// is handed to the crosshairs; the shot's result comes back through the crosshairs' signal and is
// shown (the hit or the shield in an attack, each opened hideout and the running loot in a raid);
// once the shots are used up the crosshairs go and the collect button ends the scene.
class AttackFlow final : public Platform::FlowGraph::Flow {
public:
    static constexpr double CountUpSeconds = 0.8;
    static constexpr double ResultDelaySeconds = 0.6;
    static constexpr const char* AttackHint = "TAP A GANGSTER TO SHOOT";
    static constexpr const char* RaidHint = "PICK 3 HIDEOUTS TO RAID";
    // An attack on a territory with nothing built: the shot hits no one, and pays all the same.
    static constexpr const char* EmptyTerritoryHint = "NOTHING BUILT YET: A SHOT STILL PAYS";

    struct Parts {
        Model::InteractionMode mode = Model::InteractionMode::Attack;
        Required<View::Territory::Crosshairs> crosshairs = nullptr;
        Required<View::Territory::TerritoryTargetView> target = nullptr;
        Required<View::Attack::AttackClose> close = nullptr;
        std::array<Platform::Engine::Button*, 5> crosshairButtons{};
        std::array<Optional<Platform::Engine::GameObject>, 5> loot{};  // a raid's opened hideouts
        Required<Platform::Engine::GameObject> hint = nullptr;
        Optional<Platform::Engine::Text> hintText = nullptr;
        const Model::ICharacters* characters = nullptr;  // the target's: what the attack can hit
        Optional<Platform::Engine::Text> total = nullptr;  // a raid's running loot
        Required<Platform::Engine::GameObject> result = nullptr;
        Required<Platform::Engine::Text> resultTitle = nullptr;
        Required<Platform::Engine::Text> resultAmount = nullptr;
        Required<Platform::Engine::Button> collect = nullptr;
    };

    AttackFlow(Platform::FlowGraph::FlowSignalHub& hub, const Platform::FlowGraph::SignalDefinition& shot,
               const Controller::AttackController& attack, const Parts& parts);

protected:
    void Awake() override;
    // The hint follows the target's territory, which may arrive after the scene has started.
    void Update(float frameTime) override;

private:
    void OnAttackShot(bool shielded);
    void OnRaidShot(const View::FlowSignals::RaidShot& shot);
    void HideCrosshairs();
    void Collect();
    Platform::Engine::Routine ShowResult(const char* title, int64_t amount, double delay);
    Platform::Engine::Routine CountUp(Platform::Engine::Text* text, const char* prefix, int64_t from, int64_t to);

    const Platform::FlowGraph::SignalDefinition& _shot;
    const Controller::AttackController& _attack;
    Parts _parts;
    std::array<Platform::Engine::EventSubscription, 5> _onCrosshair;
    Platform::Engine::EventSubscription _onCollect;
    bool _collected = false;
};

}  // namespace Vorn::Content
