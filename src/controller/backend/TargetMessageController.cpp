/*
 * Replays the attacks waiting in a friend's inbox on that friend's territory data, changing the
 * object passed in and handing the same pointer back. Items are parsed and filtered first, then
 * sorted, then applied one by one, each on the state the previous one left.
 */
#include "controller/backend/TargetMessageController.h"

#include "controller/backend/FriendInput.h"
#include "model/FriendCharacters.h"
#include "model/ITargetData.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Controller::Backend {

std::shared_ptr<Model::ITargetData> TargetMessageController::ApplyInboxToTarget(
    std::shared_ptr<Model::ITargetData> data, const std::vector<Api::Responses::FriendInboxItem>* inbox) {
    if (!data || !inbox) return data;
    std::vector<std::pair<int32_t, Model::AttackEvent>> attacks;
    for (const auto& item : *inbox) {
        auto payload = FriendInput::ReadPayload(item.payload);
        if (!payload) {
            Platform::Log::Warning("Pending message {0} of {1} refused: {2}", item.seqId, data->Id(),
                                   payload.ErrorMessage());
            continue;
        }
        if (payload->action == InboxAction::Attack) attacks.emplace_back(item.seqId, *payload->attack);
    }
    // The stable sort keeps items with equal sequence numbers in inbox order.
    std::stable_sort(attacks.begin(), attacks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [seqId, attack] : attacks) {
        if (attack.mode == Model::InteractionMode::Raid) {
            // A raid payout of 300 against 200 coins leaves 0, not -100.
            data->SetCoins(std::max<int64_t>(0, data->Coins() - attack.payout));
        } else if (attack.isShielded) {
            if (data->Shields() > 0) data->SetShields(data->Shields() - 1);
        } else if (const auto& characters = data->Characters()) {
            const auto state = characters->GetState(attack.slot);
            // A character at level 0 has nothing to lose, so no star is taken either; level 3
            // becomes level 2, damaged.
            if (state.Level > 0) {
                data->SetStars(std::max(0, data->Stars() - 1));
                characters->SetState(attack.slot, {state.Level - 1, true});
            }
        }
    }
    return data;
}

}  // namespace Vorn::Controller::Backend
