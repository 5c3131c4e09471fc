#pragma once

#include "model/TargetDataBase.h"
#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The player's current target, one for the application. Id ("target_id") and IsNPC ("target_npc")
// survive a restart; everything else is refilled whenever the target is set.
class TargetData final : public TargetDataBase {
public:
    TargetData() : _id("target_id"), _isNpc("target_npc", false) {}

    const std::string& Id() const override { return _id.Value(); }
    void SetId(std::string id) override { _id.SetValue(std::move(id)); }
    bool IsNPC() const override { return _isNpc.Value(); }
    void SetIsNPC(bool isNpc) override { _isNpc.SetValue(isNpc); }

private:
    Controller::CachedValue<std::string> _id;
    Controller::CachedValue<bool> _isNpc;
};

}  // namespace Vorn::Model
