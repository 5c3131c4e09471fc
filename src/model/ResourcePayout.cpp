/*
 * Formats a payout as text, amount first.
 */
#include "model/ResourcePayout.h"

#include <fmt/format.h>

namespace Vorn::Model {

std::string ResourcePayout::ToString() const {
    const std::string_view name = Json::EnumName(Resource);
    // The cast prints the number when there is no name to show.
    if (name.empty()) return fmt::format("{0} {1}", Payout, static_cast<int32_t>(Resource));
    return fmt::format("{0} {1}", Payout, name);
}

}  // namespace Vorn::Model
