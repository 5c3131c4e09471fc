/*
 * Maps combination categories to their symbol lists and sprites back to categories, and finds
 * faults in those lists. Both lookups hand out references to the member lists, so a result must
 * not outlive the object. FirstListHolding serves the duplicate check in Validate, while
 * CheckAgainst also needs the symbol set and so is a separate step.
 */
#include "tables/PaylineCombinationData.h"

#include "platform/log/Log.h"
#include "tables/ISymbolHelper.h"

#include <algorithm>

namespace Vorn::Tables {

namespace {

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::vector<std::string>& PaylineCombinationData::GetSymbolsOfCombination(ComboCategories category) const {
    static const std::vector<std::string> none;
    switch (category) {
        case ComboCategories::Energy: return EnergySymbols;
        case ComboCategories::Attack: return AttackSymbols;
        case ComboCategories::Raid: return RaidSymbols;
        case ComboCategories::Shield: return ShieldSymbols;
        case ComboCategories::Bag: return BagSymbols;
        case ComboCategories::Coin: return CoinSymbols;
    }
    // Reached only by a value outside the six cases; the list is static so that the returned
    // reference stays valid.
    return none;
}

std::pair<const std::vector<std::string>&, ComboCategories> PaylineCombinationData::GetCombinationForSprite(
    const std::string& sprite) const {
    for (auto category : LookupOrder) {
        const auto& list = GetSymbolsOfCombination(category);
        if (Holds(list, sprite)) return {list, category};
    }
    Platform::Log::Error("unknown sprite");
    static const std::vector<std::string> none;
    return {none, ComboCategories::Coin};
}

const char* PaylineCombinationData::FirstListHolding(const std::string& name, const std::vector<std::string>* self,
                                                     size_t before) const {
    const char* found = nullptr;
    bool reachedSelf = false;
    ForEachList([&](const char* field, const std::vector<std::string>& list) {
        // ForEachList cannot be stopped early, so the remaining calls return at once.
        if (found || reachedSelf) return;
        // Compares addresses, since two lists may have equal contents.
        if (&list == self) {
            reachedSelf = true;
            // Only entries before the position count, or a symbol would be its own duplicate: in
            // {x, y, x}, position 0 finds nothing and position 2 finds the first x.
            if (std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(before), name) !=
                list.begin() + static_cast<std::ptrdiff_t>(before))
                found = field;
            return;
        }
        if (Holds(list, name)) found = field;
    });
    return found;
}

std::vector<std::string> PaylineCombinationData::CheckAgainst(const ISymbolHelper& symbols) const {
    std::vector<std::string> errors;
    ForEachList([&](const char* field, const std::vector<std::string>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!symbols.GetSprite(list[i]))
                errors.push_back(std::string(field) + "[" + std::to_string(i) + "]: \"" + list[i] +
                                 "\" is not a symbol of SymbolHelper");
    });
    // The fillers of a category are the symbols of no category of its own, no coin and no bag
    // (a coin combination may still show neither bags; a bag one neither coins).
    for (auto category : LookupOrder) {
        const auto& own = GetSymbolsOfCombination(category);
        size_t candidates = 0;
        // Symbols of other categories count as fillers, except bags and coins. With five symbols,
        // one each listed under Attack, Bag and Coin, Attack leaves 5 - 3 = 2 and just passes,
        // while Coin leaves 5 - 2 = 3.
        for (const auto& sprite : symbols.GetSprites())
            if (!Holds(own, sprite) && !Holds(BagSymbols, sprite) && !Holds(CoinSymbols, sprite)) ++candidates;
        if (candidates < 2)
            errors.push_back(std::string(Json::EnumName(category)) + "Symbols: the symbol set leaves " +
                             std::to_string(candidates) + " filler symbols for this category, at least 2 are needed");
    }
    return errors;
}

}  // namespace Vorn::Tables
