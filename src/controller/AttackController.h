#pragma once

#include "model/InteractionMode.h"

#include <cstdint>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IBets;
class ITargetData;
}
namespace Vorn::Controller::Balancing {
class IRaidPayoutCalculator;
}

namespace Vorn::Controller {

class ICoinController;
class ISceneTransitionHandler;
class ITargetController;

// One attack (one shot) or raid (three shots) on the current target, for the life of its scene:
// counts the shots, sums their payouts, and at the end pays the player, tells a friend victim and
// moves on to the next target.
class AttackController {
public:
    static constexpr int32_t AttackShots = 1;
    static constexpr int32_t RaidShots = 3;

    AttackController(Platform::Signals::SignalHub& signalBus, ISceneTransitionHandler& scenes,
                     ITargetController& targets, const Model::ITargetData& target,
                     Balancing::IRaidPayoutCalculator& raidPayouts, ICoinController& coins, const Model::IBets& bets,
                     Model::InteractionMode mode);

    // One shot; false, changing nothing, when no shot is left (or the scene has ended).
    bool DidAttack(int32_t index, int64_t payout, bool isShielded);
    // Ends the scene once: TargetAttacked for a friend target (with the unmultiplied sum), the
    // coins (an attack's multiplied by the bet), a refresh of the target followed by the switch to
    // the Game scene, and the next target. A second call is refused with a warning.
    void AttackDone();

    // The coins the scene pays as it ends, as the shots so far stand: the payouts' sum, an
    // attack's multiplied by the current bet (saturating). What the collect button shows.
    int64_t Winnings() const;

    int32_t Attacks() const { return _attacks; }
    int64_t PayoutSum() const { return _payoutSum; }
    int64_t MaxRaidPayout() const { return _maxRaidPayout; }
    Model::InteractionMode Mode() const { return _mode; }

private:
    Platform::Signals::SignalHub& _signalBus;
    ISceneTransitionHandler& _scenes;
    ITargetController& _targets;
    const Model::ITargetData& _target;
    ICoinController& _coins;
    const Model::IBets& _bets;
    Model::InteractionMode _mode;
    int32_t _attacks;
    int64_t _payoutSum = 0;
    int64_t _maxRaidPayout;
    int32_t _lastIndex = 0;
    bool _lastShielded = false;
    bool _done = false;
};

}  // namespace Vorn::Controller
