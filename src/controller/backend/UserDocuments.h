#pragma once

#include "controller/backend/PrivateData.h"
#include "controller/backend/PublicData.h"
#include "platform/Result.h"

#include <cstdint>
#include <string_view>

namespace Vorn::Controller::Backend {

// Checked readers of the two user documents as the backend hands them back. A copy comes from
// the network, so every value is checked before anything is applied; an error names the first
// reason and never quotes the text. Members that are missing keep their defaults.
class UserDocuments {
public:
    // An object whose Level lies within [0, levelCount), with exactly five character states of
    // level 0 to 5 and a boolean Damaged, and no negative Coins, Spins, Shields or Stars.
    static Platform::Result<PublicData> ReadPublic(std::string_view text, int32_t levelCount);

    // An object of 32-bit integers, a boolean LoginRewardGiven, a text or null Name, and
    // steal-spin entries with a non-empty ID and a finite LastTime.
    static Platform::Result<PrivateData> ReadPrivate(std::string_view text);

    // The Revision of a private document; 0 for one that cannot be read.
    static int32_t ReadRevision(std::string_view text);
};

}  // namespace Vorn::Controller::Backend
