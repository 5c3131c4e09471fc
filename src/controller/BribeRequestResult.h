#pragma once

#include "model/ResourcePayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Controller {

// The data text of a received app request, read as texts: it was written by another player's
// client, so every field is checked before it is used.
struct BribeRequestResult {
    std::string AppRequestKind;
    std::string resource;  // the number or the name of a GameResources value
    std::string payout;    // a decimal integer

    // Reads a data text; none when it is not a JSON object whose three fields are texts or numbers.
    static std::optional<BribeRequestResult> Read(std::string_view data);
    // The gift it carries: only Coin or Energy, and 1 <= payout <= the 32-bit limit.
    std::optional<Model::ResourcePayout> ToPayout() const;
};

}  // namespace Vorn::Controller
