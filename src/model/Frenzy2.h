#pragma once

#include "vocabulary/CachedValue.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Vorn::Model {

// The state of a timed frenzy event, driven by the frenzy flow graphs; every member is stored.
// Only the flow graphs give RewardNumber, FrenzyType and Collected a meaning: the rules keep them.
class Frenzy2 {
public:
    Frenzy2();

    // End of the running event, seconds since 1970-01-01 UTC ("frenzyTimeout").
    double Timeout() const { return _timeout.Value(); }
    void SetTimeout(double timeout) { _timeout.SetValue(timeout); }
    int32_t RewardNumber() const { return _rewardNumber.Value(); }
    void SetRewardNumber(int32_t number) { _rewardNumber.SetValue(number); }
    const std::string& FrenzyType() const { return _frenzyType.Value(); }
    void SetFrenzyType(std::string type) { _frenzyType.SetValue(std::move(type)); }
    int32_t Collected() const { return _collected.Value(); }
    void SetCollected(int32_t collected) { _collected.SetValue(collected); }
    bool HasStarted() const { return _hasStarted.Value(); }
    void SetHasStarted(bool started) { _hasStarted.SetValue(started); }

private:
    Controller::CachedValue<double> _timeout;
    Controller::CachedValue<int32_t> _rewardNumber;
    Controller::CachedValue<std::string> _frenzyType;
    Controller::CachedValue<int32_t> _collected;
    Controller::CachedValue<bool> _hasStarted;
};

}  // namespace Vorn::Model
