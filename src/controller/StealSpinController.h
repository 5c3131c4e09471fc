#pragma once

#include "model/StealSpinModelEntry.h"

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IEnergy;
class StealSpinModel;
}
namespace Vorn::Controller::Facebook {
struct FriendListEntry;
}

namespace Vorn::Controller {

class ITime;
class SpinController;

// Stealing spins from friends: each steal pays spins and puts the friend on a cooldown. The friend
// is not told and loses nothing.
class StealSpinController {
public:
    StealSpinController(Platform::Signals::SignalHub& signalBus, Model::StealSpinModel& model, SpinController& spins,
                        const ITime& time, const Model::IEnergy& energy);

    // Stamps each friend with the current time, stores the list, gives friends × amountPerSteal
    // spins and fires SpinsStolen. The cooldown is not checked here: the screen offers only friends
    // out of it. Friends without an id and a negative amount are refused with a warning.
    void StealSpins(const std::vector<Facebook::FriendListEntry>& friends, int32_t amountPerSteal);
    // Whether a steal at time (Unix seconds) is still in its cooldown.
    bool IsActiveCooldown(double time) const;
    std::vector<Model::StealSpinModelEntry> GetEntriesWithActiveCooldown() const;
    // Replaces every entry and stores the list.
    void SetEntries(const std::vector<Model::StealSpinModelEntry>& entries);

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::StealSpinModel& _model;
    SpinController& _spins;
    const ITime& _time;
    const Model::IEnergy& _energy;  // received with the app-wide bindings; spins are paid through SpinController
};

}  // namespace Vorn::Controller
