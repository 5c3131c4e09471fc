#include "tables/ShieldBrackets.h"

namespace Vorn::Tables {

const ShieldBracket& ShieldBrackets::GetBracket(int32_t level) const {
    static const ShieldBracket none{};
    if (Brackets.empty()) return none;  // refused when the asset is loaded; kept safe regardless
    const int64_t reach = int64_t{level} + 1;
    const ShieldBracket* found = &Brackets.front();
    for (const auto& bracket : Brackets) {
        if (bracket.StartLevel > reach) break;
        found = &bracket;
    }
    return *found;
}

}  // namespace Vorn::Tables
