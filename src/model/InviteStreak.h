/*
 * Holds the state of an invite streak as three separately stored numbers behind an interface. The
 * class only keeps them: it neither counts invites nor compares the timeout with the clock, so
 * callers do both.
 */
#pragma once

#include "vocabulary/CachedValue.h"

#include <cstdint>

namespace Vorn::Model {

// The run of successful invites, the reward it has reached and when it times out.
class IInviteStreak {
public:
    virtual ~IInviteStreak() = default;
    virtual int32_t Streak() const = 0;
    virtual void SetStreak(int32_t streak) = 0;
    virtual int32_t CurrentReward() const = 0;
    virtual void SetCurrentReward(int32_t reward) = 0;
    // Seconds since 1970.
    virtual double Timeout() const = 0;
    virtual void SetTimeout(double time) = 0;
};

class InviteStreak final : public IInviteStreak {
public:
    // With nothing stored, the timeout is 0.0, the start of 1970, which any present-day clock has
    // already passed.
    InviteStreak() : _streak("inviteStreak", 0), _reward("inviteReward", 0), _timeout("inviteResetTime", 0.0) {}

    int32_t Streak() const override { return _streak.Value(); }
    // Changes the streak alone; the reward and the timeout keep their values until their own
    // setters are called.
    void SetStreak(int32_t streak) override { _streak.SetValue(streak); }
    int32_t CurrentReward() const override { return _reward.Value(); }
    void SetCurrentReward(int32_t reward) override { _reward.SetValue(reward); }
    double Timeout() const override { return _timeout.Value(); }
    void SetTimeout(double time) override { _timeout.SetValue(time); }

private:
    Controller::CachedValue<int32_t> _streak;
    Controller::CachedValue<int32_t> _reward;
    Controller::CachedValue<double> _timeout;
};

}  // namespace Vorn::Model
