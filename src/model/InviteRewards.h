/*
 * Remembers rewarded friends as a stored list of ids without duplicates, so a caller can ask
 * Contains before paying a reward and call Add with it.
 */
#pragma once

#include "vocabulary/CachedValue.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Vorn::Model {

// The invited friends whose invite has been rewarded.
class IInviteRewards {
public:
    virtual ~IInviteRewards() = default;
    virtual void Add(const std::string& id) = 0;
    virtual bool Contains(const std::string& id) const = 0;
    virtual void Reset() = 0;
};

// Kept under "inviteRewards"; only grows, except through Reset().
class InviteRewards final : public IInviteRewards {
public:
    InviteRewards() : _ids("inviteRewards") {}

    void Add(const std::string& id) override {
        // A known id returns before anything is written: adding "a", "b", "a" leaves "a", "b".
        if (Contains(id)) return;
        // The id is appended to a copy, and the whole new list then goes through SetValue in one
        // assignment.
        auto ids = _ids.Value();
        ids.push_back(id);
        _ids.SetValue(std::move(ids));
    }
    bool Contains(const std::string& id) const override {
        return std::find(_ids.Value().begin(), _ids.Value().end(), id) != _ids.Value().end();
    }
    void Reset() override { _ids.SetValue({}); }
    const std::vector<std::string>& Ids() const { return _ids.Value(); }

private:
    Controller::CachedValue<std::vector<std::string>> _ids;
};

}  // namespace Vorn::Model
