#pragma once

#include "platform/engine/routine/Routine.h"
#include "platform/engine/routine/RoutineHandle.h"
#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"
#include "signals/Transition.h"

#include <vector>

namespace Vorn::Platform::Engine {
class GameObject;
}
namespace Vorn::Platform::FlowGraph {
class SignalDefinition;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IBets;
class IShields;
class ITargetData;
}
namespace Vorn::Controller {
class AttackController;
class ShieldController;
}
namespace Vorn::Controller::Balancing {
class IAttackPayoutCalculator;
class IRaidPayoutCalculator;
}

namespace Vorn::View::Territory {

class CharacterView;
class TerritoryView;

// The input side of the attack and raid scenes: one crosshair over each of the target's five
// characters. A tap in an attack is the one shot (hit, or blocked by a shield); in a raid each of
// three taps opens a hidden slot. The payout of each tap comes from the calculators and is
// reported to the attack controller; the result goes to the scene's flow graph through _signal.
//
// The shield decision, the on-screen lowering and the coin effect come before the controller
// accepts a tap, so a tap after the last shot still plays them: hiding the crosshairs once the
// shots are used up is the flow graph's business.
class Crosshairs final : public Platform::Engine::Component {
public:
    // Editor fields: set by the scene content after AddComponent.
    // Attack: (bool shielded, int64 payout). Raid: (GameObject* crosshair, bool true, int32 taps
    // left, int64 payout, int64 sum before, int64 sum after).
    const Platform::FlowGraph::SignalDefinition* _signal = nullptr;
    TerritoryView* _territoryView = nullptr;
    // Moved to the tapped crosshair; its EventForwarder plays the coin burst.
    Platform::Engine::GameObject* _coinParticleSystemObj = nullptr;
    std::vector<Platform::Engine::GameObject*> _characterCrosshairs;  // in character order

    void Init(Platform::Signals::SignalHub& signalBus, Controller::AttackController& attack, Model::IShields& shields,
              Controller::ShieldController& shieldController,
              Controller::Balancing::IAttackPayoutCalculator& attackPayouts,
              Controller::Balancing::IRaidPayoutCalculator& raidPayouts, Model::ITargetData& target,
              Model::IBets& bets);

    void OnTransitionStart(Signals::Transition transition);
    void OnTransitionFinished(Signals::Transition transition);
    // A crosshair object was tapped; an object that is not one of the crosshairs is ignored.
    void OnEnemyClick(Platform::Engine::GameObject& crosshair);

    bool IsTracking() const { return _tracking.IsRunning(); }

private:
    Platform::Engine::Routine Track();
    void MoveCrosshairsToCharacters();
    void PlayCoinEffect(Platform::Engine::GameObject& crosshair);
    void OnRaidTap(Platform::Engine::GameObject& crosshair, int32_t index);
    void OnAttackTap(int32_t index);

    Controller::AttackController* _attack = nullptr;
    Model::IShields* _shields = nullptr;
    Controller::ShieldController* _shieldController = nullptr;
    Controller::Balancing::IAttackPayoutCalculator* _attackPayouts = nullptr;
    Controller::Balancing::IRaidPayoutCalculator* _raidPayouts = nullptr;
    Model::ITargetData* _target = nullptr;
    Model::IBets* _bets = nullptr;
    std::vector<CharacterView*> _characterViews;
    Platform::Engine::RoutineHandle _tracking;
    Platform::Signals::Connection _onTransition;
    Platform::Signals::Connection _onTransitionFinished;
};

}  // namespace Vorn::View::Territory
