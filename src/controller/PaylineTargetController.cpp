/*
 * Decides which three symbols a spin shows. NextCombination takes the queued combination or asks
 * the loot controller for a target, and GenerateCombination turns a target into symbols: copies of
 * one matching symbol, then fillers, then a random order over the reels. The payline model holds
 * the queued and the last combination, while the two scratch lists belong to GenerateCombination
 * and carry nothing from one call to the next.
 */
#include "controller/PaylineTargetController.h"

#include "controller/balancing/ILootController.h"
#include "model/Payline.h"
#include "platform/log/Log.h"
#include "tables/IPaylineCombinationData.h"
#include "tables/ISymbolHelper.h"
#include "utility/RandomUtil.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Controller {

namespace {

using Tables::ComboCategories;
using Tables::ComboValues;
using Utility::Random::RandomUtil;

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Removes and returns a uniformly chosen element.
template <typename T>
T TakeRandom(std::vector<T>& items) {
    // The list must not be empty. Both callers see to that: one checks for it, the other takes
    // three items from a list of three.
    const auto index = static_cast<size_t>(RandomUtil::RandomIndex(items.size()));
    T taken = std::move(items[index]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

}  // namespace

PaylineTargetController::PaylineTargetController(Model::Payline& payline,
                                                 const Tables::IPaylineCombinationData& combinationData,
                                                 const Tables::ISymbolHelper& symbolHelper,
                                                 Balancing::ILootController& lootController)
    : _payline(payline), _combinationData(combinationData), _symbolHelper(symbolHelper), _lootController(lootController) {
    // Runs in the body because it may generate a combination, which needs the scratch lists
    // already constructed.
    RepairLastCombination();
}

void PaylineTargetController::RepairLastCombination() {
    // One unknown symbol is enough to replace all three.
    const auto& last = _payline.LastCombination();
    if (_symbolHelper.GetSprite(last.Left) && _symbolHelper.GetSprite(last.Middle) && _symbolHelper.GetSprite(last.Right))
        return;
    constexpr std::array<ComboValues, 2> amounts{ComboValues::One, ComboValues::Two};
    TargetCombo replacement;
    replacement.Category = RandomUtil::ChooseRandomItem<ComboCategories>();
    replacement.Amount = amounts[static_cast<size_t>(RandomUtil::RandomIndex(amounts.size()))];
    // Stored directly and not through NextCombination, so the repair uses up no queued combination
    // and does not mark the payline as set once.
    _payline.SetLastCombination(GenerateCombination(replacement));
}

Model::PaylineCombination PaylineTargetController::NextCombination() {
    Model::PaylineCombination next;
    if (_payline.IsCombinationQueued()) {
        // The flag decides whether the queued combination is used, so clearing it limits that
        // combination to one spin. The loot controller is not asked for a target on such a spin.
        _payline.SetIsCombinationQueued(false);
        next = _payline.QueuedCombination();
    } else {
        next = GenerateCombination(_lootController.GetRandom());
    }
    _payline.SetLastCombination(next);
    _payline.SetHasSetPaylineOnce(true);
    return next;
}

Model::PaylineCombination PaylineTargetController::GenerateCombination(const TargetCombo& targetCombo) {
    const auto& comboSymbols = _combinationData.GetSymbolsOfCombination(targetCombo.Category);
    // An amount outside the enumeration (a flow graph's typo) still shows one to three symbols.
    const int matching = std::clamp(static_cast<int>(targetCombo.Amount) + 1, 1, 3);

    // Names are picked by pointer into the tables, which outlive the call; the lists keep their
    // capacity between spins. Null stands for a missing symbol (no text).
    auto& symbols = _pickedSymbols;
    symbols.clear();
    if (comboSymbols.empty()) {
        // The asset check refuses a category without symbols; a table made in code may still lack one.
        Platform::Log::Error("No symbols for combination category {0}", Json::EnumName(targetCombo.Category));
    } else {
        // Held by reference because its address goes into the list; a local copy would leave the
        // pointers dangling after this block.
        const std::string& chosen = comboSymbols[static_cast<size_t>(RandomUtil::RandomIndex(comboSymbols.size()))];
        symbols.assign(static_cast<size_t>(matching), &chosen);
    }

    // An amount of Two leaves one place to fill and One leaves two; Three skips this block. A
    // category without symbols arrives here with an empty list and gets up to three fillers.
    if (symbols.size() < 3) {
        const auto& bags = _combinationData.GetSymbolsOfCombination(ComboCategories::Bag);
        const auto& coins = _combinationData.GetSymbolsOfCombination(ComboCategories::Coin);
        const bool excludeBags = targetCombo.Category != ComboCategories::Bag;
        const bool excludeCoins = targetCombo.Category != ComboCategories::Coin;
        auto& candidates = _fillerCandidates;
        candidates.clear();
        for (const auto& sprite : _symbolHelper.GetSprites()) {
            // Leaves out the whole category and not just the chosen symbol, since another symbol
            // of the category would make the row look like a higher amount. It already covers bags
            // or coins when they are the target, which is why the flags skip the second search.
            if (Holds(comboSymbols, sprite)) continue;
            if (excludeBags && Holds(bags, sprite)) continue;
            if (excludeCoins && Holds(coins, sprite)) continue;
            candidates.push_back(&sprite);
        }
        while (symbols.size() < 3 && !candidates.empty()) symbols.push_back(TakeRandom(candidates));
        if (symbols.size() < 3) {
            Platform::Log::Error("Not enough filler symbols for combination category {0}",
                                 Json::EnumName(targetCombo.Category));
            // Padded to exactly three, because the loop below takes one entry per reel and cannot
            // draw from an empty list.
            symbols.resize(3, nullptr);
        }
    }

    // The matching symbols land on random reels.
    Model::PaylineCombination combination;
    combination.TargetCombo = targetCombo;
    for (int32_t reel = 0; reel < 3; ++reel) {
        // Drawing without putting back uses each entry once: with two matching symbols and one
        // filler, the filler lands on each reel one time in three.
        const std::string* symbol = TakeRandom(symbols);
        combination.Set(reel, symbol ? *symbol : std::string());
    }
    return combination;
}

void PaylineTargetController::SetQueuedCombination(const TargetCombo& targetCombo) {
    // The symbols are drawn now, at queuing, and not when the spin comes.
    SetQueuedCombination(GenerateCombination(targetCombo));
}

void PaylineTargetController::SetQueuedCombination(Model::PaylineCombination paylineCombination) {
    // The combination goes in before the flag, so a raised flag always has its combination in
    // place.
    _payline.SetQueuedCombination(std::move(paylineCombination));
    _payline.SetIsCombinationQueued(true);
}

}  // namespace Vorn::Controller
