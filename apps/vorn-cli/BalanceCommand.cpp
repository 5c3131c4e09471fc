/*
 * Prints the game's balancing figures as one JSON line per territory level. RunBalance builds a
 * project context over a memory store and calls BalanceLine for each level of the range, which
 * ParseLevelRange can read from text. BalanceLine puts the level, the characters and the target
 * into the container's shared models and then asks the calculators, several of which take no level
 * and depend on that state. Setting the state must therefore come before asking.
 */
#include "vorn-cli/BalanceCommand.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/balancing/CharacterCostCalculator.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/ICharacterCostCalculator.h"
#include "controller/balancing/ICoinRewardCalc.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "controller/purchasing/PayoutCalculator.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "model/IBets.h"
#include "model/ICharacters.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "tables/IShieldBracket.h"
#include "tables/MapCostVariables.h"
#include "tables/PurchaseDB.h"
#include "vocabulary/TargetCombo.h"
#include "vorn-cli/Answer.h"
#include "vorn-cli/simulate/SpinExpectation.h"

#include <charconv>
#include <limits>

namespace Vorn::Cli {

namespace {

constexpr int32_t Positions = 5;
constexpr int32_t CharacterLevels = 5;

// from_chars accepts no leading space or plus sign and stops at the first character that does not
// fit. Comparing ptr with end thus refuses "12a", and ec covers an empty text and numbers beyond
// int32_t. "-3" does parse, so it needs the test for negatives.
std::optional<int32_t> ParseLevel(std::string_view text) {
    int32_t value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0) return std::nullopt;
    return value;
}

}  // namespace

// Splits at the first "..", so "3..7" gives 3 and 7, while "3...7" leaves ".7" for TO and is
// refused. The error text is written only on failure.
std::optional<LevelRange> ParseLevelRange(std::string_view text, std::string& error) {
    const auto dots = text.find("..");
    if (dots == std::string_view::npos) {
        error = "--levels must read FROM..TO";
        return std::nullopt;
    }
    const auto from = ParseLevel(text.substr(0, dots));
    const auto to = ParseLevel(text.substr(dots + 2));
    if (!from || !to) {
        error = "--levels: FROM and TO must be whole numbers from 0 on";
        return std::nullopt;
    }
    if (*from > *to) {
        error = "--levels: FROM must not be above TO";
        return std::nullopt;
    }
    // Counted in 64 bits because both ends are included: 0..2147483647 has 2147483648 levels, one
    // more than int32_t can hold.
    if (int64_t{*to} - *from + 1 > MaxBalanceLevels) {
        error = "--levels: at most " + std::to_string(MaxBalanceLevels) + " levels at once";
        return std::nullopt;
    }
    return LevelRange{*from, *to};
}

nlohmann::ordered_json BalanceLine(Platform::DI::Container& app, int32_t level) {
    using namespace Controller;
    using Tables::ComboCategories;
    using Tables::ComboValues;

    app.Resolve<Model::ITerritoryLevel>().SetLevel(level);
    // Set anew for each line, so that a bet left in the container by earlier work does not carry
    // over into these figures.
    app.Resolve<Model::IBets>().SetCurrentModificator(1);

    nlohmann::ordered_json line;
    line["level"] = level;
    line["mapCost"] = Balancing::CharacterCostCalculator::CalcMapCosts(level, app.Resolve<const Tables::MapCostVariables>());
    line["shieldCount"] = app.Resolve<const Tables::IShieldBracket>().GetBracket(level).ShieldCount;

    const auto& coinRewards = app.Resolve<Balancing::ICoinRewardCalc>();
    // The false marks a combination that is not an event one.
    auto reward = [&](ComboCategories category, ComboValues amount) {
        return coinRewards.CalcCoinReward(level, TargetCombo{category, false, amount});
    };
    line["coinRewards"] = {
        {"Coins1x", reward(ComboCategories::Coin, ComboValues::One)},
        {"Coins2x", reward(ComboCategories::Coin, ComboValues::Two)},
        {"Coins3x", reward(ComboCategories::Coin, ComboValues::Three)},
        {"Bag1x", reward(ComboCategories::Bag, ComboValues::One)},
        {"Bag2x", reward(ComboCategories::Bag, ComboValues::Two)},
        {"Bag3x", reward(ComboCategories::Bag, ComboValues::Three)},
    };

    // Heal prices come from the upgrade rules themselves: each character in turn stands damaged at
    // each level, and the upgrade screen's price of its next step is the heal.
    const auto& costs = app.Resolve<Balancing::ICharacterCostCalculator>();
    auto& characters = app.Resolve<Model::ICharacters>();
    auto& upgrades = app.Resolve<ICharacterUpgrade>();
    auto upgradeCosts = nlohmann::ordered_json::array();
    auto healCosts = nlohmann::ordered_json::array();
    for (int32_t p = 0; p < Positions; ++p) {
        auto upgradeRow = nlohmann::ordered_json::array();
        auto healRow = nlohmann::ordered_json::array();
        // The character's state is kept and put back after the inner loop, so the staged damage
        // does not remain for the next position or the figures further down.
        const auto before = characters.GetState(p);
        for (int32_t l = 0; l < CharacterLevels; ++l) {
            // The upgrade price is asked for directly by position and level. The heal price has no
            // such call here, so the next two lines stage a damaged character at level l and read
            // the price the upgrade rules give it. Each row ends up with five entries, for levels
            // 0 to 4.
            upgradeRow.push_back(costs.CalcNextUpgradeCost(p, l));
            characters.SetState(p, Model::CharacterState{l, true});
            healRow.push_back(upgrades.GetUpgradeInfo(p).NextPrice);
        }
        characters.SetState(p, before);
        upgradeCosts.push_back(std::move(upgradeRow));
        healCosts.push_back(std::move(healRow));
    }
    line["upgradeCosts"] = std::move(upgradeCosts);
    line["healCosts"] = std::move(healCosts);

    const auto& attacks = app.Resolve<Balancing::IAttackPayoutCalculator>();
    line["attackPayout"] = {{"unshielded", attacks.GetPayout(false, level)}, {"shielded", attacks.GetPayout(true, level)}};

    // GetMaxTargetRaidPayout takes no arguments, so the kind of target has to be set before the
    // call.
    app.Resolve<Model::ITargetData>().SetIsNPC(true);
    line["maxRaidPayoutNpc"] = app.Resolve<Balancing::IRaidPayoutCalculator>().GetMaxTargetRaidPayout();

    // The shop's table as the store's readiness or a territory initialisation computes it.
    auto& payouts = app.Resolve<Purchasing::PayoutCalculator>();
    // Must run before the GetPayout calls below, which take a title but no level and read what was
    // calculated here.
    payouts.CalculatePayout(level);
    nlohmann::ordered_json shop = nlohmann::ordered_json::object();
    for (const auto& [title, id] : app.Resolve<const Tables::PurchaseDB>().TitleAndID) shop[title] = PayoutJson(payouts.GetPayout(title));
    line["shop"] = std::move(shop);
    return line;
}

// Without a range it covers the whole table: 50 levels give 0..49, and an empty table gives 0..-1,
// for which the loop prints nothing.
int RunBalance(const Installer::GameAssets& assets, std::optional<LevelRange> levels, std::ostream& out,
               std::optional<int32_t> spinBet) {
    const int32_t count = assets.TerritoryLevelDB.Count();
    const LevelRange range = levels.value_or(LevelRange{0, count - 1});

    // The rules alone, over a store that is thrown away: nothing of the player's is read or written.
    Platform::MemoryPreferenceStore store;
    // The store and the clock are declared before the context and so outlive it.
    Platform::ManualClock clock;
    Installer::ProjectContext context(Installer::PlatformServices{clock, store, Platform::RandomSeed{0}}, assets);
    // The counter is 64 bits wide so that the step past a TO of 2147483647 does not overflow. One
    // context serves all levels, since BalanceLine sets the level again each time.
    for (int64_t level = range.From; level <= range.To; ++level) {
        auto line = BalanceLine(context.Container(), static_cast<int32_t>(level));
        if (spinBet) {
            auto spin = Simulate::ExpectedSpin(context.Container(), static_cast<int32_t>(level), *spinBet).ToJson();
            // The bet is stored first and the expectation merged in after it, so "bet" leads the
            // object; the JSON type keeps insertion order.
            line["spin"] = nlohmann::ordered_json{{"bet", *spinBet}};
            line["spin"].update(spin);
        }
        out << line.dump() << '\n';
    }
    out.flush();
    // A stream that failed during any write stays failed, so output cut short, by a full disk for
    // instance, ends in exit code 1.
    return out ? 0 : 1;
}

}  // namespace Vorn::Cli
