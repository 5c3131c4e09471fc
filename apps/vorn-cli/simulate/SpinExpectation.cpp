#include "vorn-cli/simulate/SpinExpectation.h"

#include "vocabulary/TargetCombo.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/ICoinRewardCalc.h"
#include "controller/balancing/ILootTableProvider.h"
#include "model/IBets.h"
#include "model/ITerritoryLevel.h"
#include "platform/di/Container.h"
#include "platform/json/Record.h"
#include "tables/Categories.h"
#include "tables/IRaidPayoutVariables.h"

#include <cmath>
#include <vector>

namespace Vorn::Cli::Simulate {

namespace {

using Tables::ComboCategories;
using Tables::ComboValues;

// The draw rolls 0 … 99 (NextInt(0, 100)).
constexpr int32_t Rolls = 100;
// A generated opponent's shields are drawn from 0 … 2: two of three opponents block an attack.
constexpr double NpcShieldedShare = 2.0 / 3.0;
// A generated opponent can be raided for 3.5 unshielded attacks.
constexpr double NpcRaidFactor = 3.5;
// A raid opens three of the four slots, each slot equally likely to be among them.
constexpr double RaidSlotsOpened = 3.0 / 4.0;

// The share of rolls each entry wins: roll <= running sum, the first entry that reaches it; a
// table short of 100 leaves the rolls above its sum to its last entry.
template <typename Entry>
std::vector<double> Shares(const std::vector<Entry>& entries) {
    std::vector<int32_t> rolls(entries.size(), 0);
    std::vector<double> shares(entries.size(), 0.0);
    if (entries.empty()) return shares;
    for (int32_t roll = 0; roll < Rolls; ++roll) {
        int32_t sum = 0;
        size_t won = entries.size() - 1;
        for (size_t i = 0; i < entries.size(); ++i) {
            sum += entries[i].Percent;
            if (roll <= sum) {
                won = i;
                break;
            }
        }
        ++rolls[won];
    }
    for (size_t i = 0; i < entries.size(); ++i) shares[i] = static_cast<double>(rolls[i]) / Rolls;
    return shares;
}

}  // namespace

const char* CategoryName(int index) {
    static constexpr const char* Names[SpinExpectation::Categories] = {"Coin", "Bag", "Shield", "Attack", "Raid", "Energy"};
    return index >= 0 && index < SpinExpectation::Categories ? Names[index] : "?";
}

nlohmann::ordered_json SpinExpectation::ToJson() const {
    nlohmann::ordered_json byCategory = nlohmann::ordered_json::object();
    for (int i = 0; i < Categories; ++i) byCategory[CategoryName(i)] = {{"share", Share[i]}, {"coins", Coins[i]}};
    return {{"coins", Total}, {"energy", Energy}, {"shields", Shields}, {"byCategory", std::move(byCategory)}};
}

SpinExpectation ExpectedSpin(Platform::DI::Container& app, int32_t level, int32_t bet) {
    app.Resolve<Model::ITerritoryLevel>().SetLevel(level);
    app.Resolve<Model::IBets>().SetCurrentModificator(bet);
    const auto& table = app.Resolve<Controller::Balancing::ILootTableProvider>().GetCurrent().Probabilities;
    const auto& coinRewards = app.Resolve<Controller::Balancing::ICoinRewardCalc>();
    const auto& attacks = app.Resolve<Controller::Balancing::IAttackPayoutCalculator>();
    const auto& raids = app.Resolve<const Tables::IRaidPayoutVariables>();

    const double attackCoins = (NpcShieldedShare * static_cast<double>(attacks.GetPayout(true, level)) +
                                (1.0 - NpcShieldedShare) * static_cast<double>(attacks.GetPayout(false, level))) *
                               bet;
    // Each slot pays its factor of the maximum, rounded as the raid rounds it (halves to even).
    const double raidMax = std::nearbyint(static_cast<double>(attacks.GetPayout(false, level)) * NpcRaidFactor);
    double raidCoins = 0.0;
    for (double factor : raids.GetBand(level).Slots()) raidCoins += RaidSlotsOpened * std::nearbyint(factor * raidMax);

    SpinExpectation expectation;
    const auto categoryShares = Shares(table);
    for (size_t c = 0; c < table.size(); ++c) {
        const auto& category = table[c];
        const auto index = static_cast<size_t>(category.Category);
        if (index >= SpinExpectation::Categories) continue;
        const auto amountShares = Shares(category.Combos);
        for (size_t a = 0; a < category.Combos.size(); ++a) {
            const double share = categoryShares[c] * amountShares[a];
            const ComboValues amount = category.Combos[a].Combo;
            const bool three = amount == ComboValues::Three;
            double coins = 0.0;
            switch (category.Category) {
                case ComboCategories::Coin:
                case ComboCategories::Bag:
                    coins = coinRewards.CalcCoinReward(level, Controller::TargetCombo{category.Category, false, amount});
                    break;
                case ComboCategories::Attack: coins = three ? attackCoins : 0.0; break;
                case ComboCategories::Raid: coins = three ? raidCoins : 0.0; break;
                case ComboCategories::Shield: expectation.Shields += three ? share * bet : 0.0; break;
                case ComboCategories::Energy: expectation.Energy += three ? share * 10.0 * bet : 0.0; break;
            }
            expectation.Share[index] += share;
            expectation.Coins[index] += share * coins;
        }
    }
    for (double coins : expectation.Coins) expectation.Total += coins;
    return expectation;
}

}  // namespace Vorn::Cli::Simulate
