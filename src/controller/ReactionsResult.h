#pragma once

#include "platform/json/Record.h"

#include <cstdint>
#include <string>

// The Graph answer of a post's reactions, with the Graph API's field names.
namespace Vorn::Controller {

struct ReactionsSummary {
    int32_t total_count = 0;
    VORN_FIELDS(ReactionsSummary, total_count)
};

struct Reactions {
    ReactionsSummary summary;
    VORN_FIELDS(Reactions, summary)
};

struct ReactionsResult {
    Reactions reactions;
    std::string id;
    VORN_FIELDS(ReactionsResult, reactions, id)
};

}  // namespace Vorn::Controller
