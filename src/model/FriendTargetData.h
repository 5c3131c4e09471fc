#pragma once

#include "model/FriendPublicState.h"
#include "model/TargetDataBase.h"

namespace Vorn::Controller::Facebook {
struct FriendListEntry;
}

namespace Vorn::Model {

// A friend as fetched from the backend, all in memory: made from the friend's Facebook entry and
// public document.
class FriendTargetData final : public TargetDataBase {
public:
    FriendTargetData(const Controller::Facebook::FriendListEntry& entry, const FriendPublicState& document);

    const std::string& Id() const override { return _id; }
    void SetId(std::string id) override { _id = std::move(id); }
    bool IsNPC() const override { return _isNpc; }
    void SetIsNPC(bool isNpc) override { _isNpc = isNpc; }

private:
    std::string _id;
    bool _isNpc = false;
};

}  // namespace Vorn::Model
