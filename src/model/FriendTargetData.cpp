/*
 * Builds an in-memory target by merging a friend's list entry, which gives identity and picture,
 * with the territory and resources of the public document.
 */
#include "model/FriendTargetData.h"

#include "vocabulary/FriendListEntry.h"

#include <memory>

namespace Vorn::Model {

FriendTargetData::FriendTargetData(const Controller::Facebook::FriendListEntry& entry,
                                   const FriendPublicState& document)
    : _id(entry.id) {
    SetName(entry.name);
    SetProfilePicture(entry.profile);
    SetLevel(document.Level);
    SetCoins(document.Coins);
    SetShields(document.Shields);
    SetStars(document.Stars);
    // The target gets its own copy of the states, so changing its characters later leaves the
    // document as it was.
    auto characters = std::make_shared<FriendCharacters>(document.States);
    SetCharacters(std::move(characters));
}

}  // namespace Vorn::Model
