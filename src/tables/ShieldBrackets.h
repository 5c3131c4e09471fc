#pragma once

#include "platform/json/Record.h"
#include "tables/IShieldBracket.h"

#include <string>
#include <vector>

namespace Vorn::Tables {

// How many shields a territory level allows, in ascending StartLevel; at least one bracket.
class ShieldBrackets final : public IShieldBracket {
public:
    std::vector<ShieldBracket> Brackets;

    VORN_FIELDS(ShieldBrackets, Brackets)

    // The last bracket starting at or below level + 1; the first when even that one starts above.
    const ShieldBracket& GetBracket(int32_t level) const override;

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (Brackets.empty()) reader.FailAt("Brackets", "must hold at least one bracket");
        for (size_t i = 0; i < Brackets.size(); ++i) {
            const std::string at = "Brackets[" + std::to_string(i) + "]";
            reader.Range(at + ".StartLevel", Brackets[i].StartLevel, 0, 1'000'000);
            reader.Range(at + ".ShieldCount", Brackets[i].ShieldCount, 0, 1000);
        }
        for (size_t i = 1; i < Brackets.size(); ++i)
            if (Brackets[i].StartLevel < Brackets[i - 1].StartLevel)
                reader.FailAt("Brackets", "must be in ascending StartLevel");
    }
};

}  // namespace Vorn::Tables
