/*
 * Gives the flows access to the frenzy model and converts between the end time it stores, in
 * seconds on the ITime clock, and the durations the flows use. Init comes first, as every other
 * method works through the pointers it stores.
 */
#include "view/slot_machine/FrenzyView2.h"

#include "controller/balancing/IAttackPayoutCalculator.h"
#include "model/Frenzy2.h"
#include "vocabulary/ITime.h"

#include <cmath>
#include <utility>

namespace Vorn::View::SlotMachine {

void FrenzyView2::Init(Model::Frenzy2& frenzy, const Controller::ITime& time,
                       const Controller::Balancing::IAttackPayoutCalculator& attackPayoutCalculator) {
    _frenzy = &frenzy;
    _time = &time;
    _attackPayoutCalculator = &attackPayoutCalculator;
}

int32_t FrenzyView2::RewardNumber() const { return _frenzy->RewardNumber(); }
void FrenzyView2::SetRewardNumber(int32_t number) { _frenzy->SetRewardNumber(number); }
const std::string& FrenzyView2::FrenzyType() const { return _frenzy->FrenzyType(); }
void FrenzyView2::SetFrenzyType(std::string type) { _frenzy->SetFrenzyType(std::move(type)); }
int32_t FrenzyView2::Collected() const { return _frenzy->Collected(); }
void FrenzyView2::SetCollected(int32_t collected) { _frenzy->SetCollected(collected); }
bool FrenzyView2::HasStarted() const { return _frenzy->HasStarted(); }
void FrenzyView2::SetHasStarted(bool started) { _frenzy->SetHasStarted(started); }

std::chrono::milliseconds FrenzyView2::Timeout() const {
    // End minus now, in seconds, rounded to the nearest millisecond: an end of 100.0 at time 98.5
    // gives 1500.
    return std::chrono::milliseconds(std::llround((_frenzy->Timeout() - _time->GetTime()) * 1000.0));
}

void FrenzyView2::StartTimeout(float minutes) {
    // Stores the end, not the length, so another call restarts the countdown from now: 1.5 minutes
    // at time 10 stores 100.
    _frenzy->SetTimeout(_time->GetTime() + static_cast<double>(minutes) * 60.0);
}

int64_t FrenzyView2::GetAttackShieldedPayout(bool isShielded) const {
    return _attackPayoutCalculator->GetPayout(isShielded);
}

}  // namespace Vorn::View::SlotMachine
