/*
 * Pays spins for a steal and keeps time stamps by friend id, from which cooldowns are worked out
 * on demand. StealSpins writes the stamps, GetEntriesWithActiveCooldown filters them through
 * IsActiveCooldown, and SetEntries swaps the whole list. No timer runs here: an expired entry
 * stays in the list and is merely left out of the filtered result.
 */
#include "controller/StealSpinController.h"

#include "controller/SpinController.h"
#include "model/StealSpinModel.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/SpinsStolen.h"
#include "vocabulary/FriendListEntry.h"
#include "vocabulary/ITime.h"
#include "vocabulary/LocalStoreBase.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller {

StealSpinController::StealSpinController(Platform::Signals::SignalHub& signalBus, Model::StealSpinModel& model,
                                         SpinController& spins, const ITime& time, const Model::IEnergy& energy)
    : _signalBus(signalBus), _model(model), _spins(spins), _time(time), _energy(energy) {}

void StealSpinController::StealSpins(const std::vector<Facebook::FriendListEntry>& friends, int32_t amountPerSteal) {
    if (amountPerSteal < 0) {
        Platform::Log::Warning("Cannot steal {0} spins", amountPerSteal);
        return;
    }
    // One step of the rules: its writes are stored together or not at all.
    LocalStoreBase::Transaction step;
    // Read once, so that all friends of one steal share the same stamp.
    const double now = _time.GetTime();
    auto& entries = _model.MutableLastStealSpinEvents();
    int64_t stolenFrom = 0;
    for (const auto& friendEntry : friends) {
        if (friendEntry.id.empty()) {
            Platform::Log::Warning("Cannot steal spins from a friend without an id");
            continue;
        }
        // An id already in the list gets a new time instead of a second entry.
        auto entry = std::find_if(entries.begin(), entries.end(),
                                  [&](const Model::StealSpinModelEntry& e) { return e.ID == friendEntry.id; });
        if (entry != entries.end())
            entry->LastTime = now;
        else
            entries.push_back({friendEntry.id, now});
        ++stolenFrom;
    }
    _model.Restore();
    // Three friends at 10 each give 30. The product is 64 bits wide and capped before the cast; an
    // empty list gains 0 and still fires SpinsStolen.
    const int64_t spins = std::min<int64_t>(stolenFrom * amountPerSteal, std::numeric_limits<int32_t>::max());
    _spins.Gain(static_cast<int32_t>(spins));
    _signalBus.Fire<Signals::SpinsStolen>();
}

bool StealSpinController::IsActiveCooldown(double time) const {
    // Seconds left of the cooldown. With a cooldown of 3600 and a steal at 1000, it is active at
    // 4599 (1 left) and over at 4600 (0 left).
    return _model.CooldownTimeInSeconds() + time - _time.GetTime() > 0;
}

std::vector<Model::StealSpinModelEntry> StealSpinController::GetEntriesWithActiveCooldown() const {
    std::vector<Model::StealSpinModelEntry> active;
    for (const auto& entry : _model.LastStealSpinEvents())
        if (IsActiveCooldown(entry.LastTime)) active.push_back(entry);
    Platform::Log::Info("{0} active steal spin cooldown entries extracted", active.size());
    return active;
}

void StealSpinController::SetEntries(const std::vector<Model::StealSpinModelEntry>& entries) {
    Platform::Log::Info("Setting {0} entries for steal spin", entries.size());
    auto& list = _model.MutableLastStealSpinEvents();
    // The argument must not be the model's own list, which this would empty before the copy.
    list.clear();
    list.insert(list.end(), entries.begin(), entries.end());
    _model.Restore();
}

}  // namespace Vorn::Controller
