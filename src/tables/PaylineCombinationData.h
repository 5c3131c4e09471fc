#pragma once

#include "platform/json/Record.h"
#include "tables/IPaylineCombinationData.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Tables {

class ISymbolHelper;

// The symbols of each combination category, as a data asset. Every category has at least one
// symbol, and no symbol belongs to two categories, so each symbol on a reel reads one way.
class PaylineCombinationData final : public IPaylineCombinationData {
public:
    std::vector<std::string> EnergySymbols;
    std::vector<std::string> AttackSymbols;
    std::vector<std::string> RaidSymbols;
    std::vector<std::string> ShieldSymbols;
    std::vector<std::string> BagSymbols;
    std::vector<std::string> CoinSymbols;

    VORN_FIELDS(PaylineCombinationData, EnergySymbols, AttackSymbols, RaidSymbols, ShieldSymbols, BagSymbols,
                CoinSymbols)

    // The order in which categories are looked up by sprite.
    static constexpr std::array<ComboCategories, 6> LookupOrder{ComboCategories::Energy, ComboCategories::Attack,
                                                                ComboCategories::Raid,   ComboCategories::Shield,
                                                                ComboCategories::Bag,    ComboCategories::Coin};

    const std::vector<std::string>& GetSymbolsOfCombination(ComboCategories category) const override;
    std::pair<const std::vector<std::string>&, ComboCategories> GetCombinationForSprite(
        const std::string& sprite) const override;

    // The rules that need the symbol set as well: every symbol listed here is in the set, and the
    // set leaves at least two symbols to fill the other reels of every category's one-of-a-kind.
    // Each failure is one text naming the field.
    std::vector<std::string> CheckAgainst(const ISymbolHelper& symbols) const;

    template <typename Reader>
    void Validate(Reader& reader) const {
        ForEachList([&](const char* field, const std::vector<std::string>& list) {
            if (list.empty()) reader.FailAt(field, "must hold at least one symbol");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
                if (list[i].empty()) reader.FailAt(at, "must not be empty");
                if (const char* other = FirstListHolding(list[i], &list, i); other)
                    reader.FailAt(at, "\"" + list[i] + "\" is listed already in " + other);
            }
        });
    }

private:
    // Calls fn(fieldName, list) for the six lists in field order.
    template <typename Fn>
    void ForEachList(Fn&& fn) const {
        fn("EnergySymbols", EnergySymbols);
        fn("AttackSymbols", AttackSymbols);
        fn("RaidSymbols", RaidSymbols);
        fn("ShieldSymbols", ShieldSymbols);
        fn("BagSymbols", BagSymbols);
        fn("CoinSymbols", CoinSymbols);
    }

    // The field of a list (in field order) that holds name before position `before` of list
    // `self`, or any position of an earlier list; null when there is none.
    const char* FirstListHolding(const std::string& name, const std::vector<std::string>* self, size_t before) const;
};

}  // namespace Vorn::Tables
