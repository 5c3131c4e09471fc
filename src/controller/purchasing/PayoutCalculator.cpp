/*
 * Keeps a table from package title to payout for the player's current level. The table is rebuilt
 * whenever the territory or the purchases report their initialisation while the shop is available,
 * and GetPayout() only reads from it. Each resource has its own formula over tier and level; coins
 * depend on both, the others ignore the level. Init() must run before a payout is calculated,
 * since it supplies the tables and subscribes to the signals.
 */
#include "controller/purchasing/PayoutCalculator.h"

#include "model/ITerritoryLevel.h"
#include "model/PurchaseStatus.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseInitializeFinished.h"
#include "signals/PurchasesInitialized.h"
#include "signals/TerritoryInitialization.h"
#include "tables/CoinPayoutVariables.h"
#include "tables/PurchaseDB.h"
#include "utility/MathUtility.h"

#include <algorithm>
#include <limits>

namespace Vorn::Controller::Purchasing {

namespace {

// The last level that is paid at the rate B1; levels above it add B2 each.
constexpr int32_t LastFirstBracketLevel = 13;

// Converts to 32 bits without the undefined behaviour of casting a double that is out of range:
// 3000000000.0 gives 2147483647, and -2.7 gives -2.
int32_t Saturate(double value) {
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    // Written as a negation because every comparison with NaN is false, so NaN takes this branch
    // instead of reaching the cast.
    if (!(value >= low)) return std::numeric_limits<int32_t>::min();  // NaN too
    if (value > high) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);  // truncation toward zero
}

}  // namespace

PayoutCalculator::PayoutCalculator() {
    using Model::GameResources;
    // The lambda holds this, so the formula is tied to this very object; a copied map would still
    // call the original.
    _formulas[GameResources::Coin] = [this](int32_t tier, int32_t level) { return GetCoinPayout(tier, level); };
    _formulas[GameResources::Energy] = &PayoutCalculator::GetEnergyPayout;
    // Shields and revenges pay a fixed amount, whatever the tier and level.
    _formulas[GameResources::Shield] = [](int32_t, int32_t) { return 1; };
    _formulas[GameResources::Revenge] = [](int32_t, int32_t) { return 5; };
}

void PayoutCalculator::Init(Platform::Signals::SignalHub& signalBus, Model::ITerritoryLevel& territoryLevel,
                            const Tables::PurchaseDB& purchaseDB,
                            const Tables::CoinPayoutVariables& coinPayoutVariables,
                            Model::PurchaseStatus& purchaseStatus) {
    // The pointers are set before the subscriptions, because the handler uses them without a null
    // check.
    _signalBus = &signalBus;
    _territoryLevel = &territoryLevel;
    _purchaseDB = &purchaseDB;
    _coinPayoutVariables = &coinPayoutVariables;
    _purchaseStatus = &purchaseStatus;
    _territoryInitialization = signalBus.Subscribe<Signals::TerritoryInitialization>([this] { OnPayoutTrigger(); });
    _purchasesInitialized = signalBus.Subscribe<Signals::PurchasesInitialized>([this] { OnPayoutTrigger(); });
}

void PayoutCalculator::OnPayoutTrigger() {
    // The store's state decides, not the signal's flag: a territory initialisation carries none.
    if (!_purchaseStatus->IsAvailable()) return;
    // Recalculated on each trigger, so whichever of the two signals comes later brings the table
    // up to date.
    CalculatePayout(_territoryLevel->Level());
    _signalBus->Fire<Signals::PurchaseInitializeFinished>();
}

void PayoutCalculator::CalculatePayout(int32_t level) {
    // Starts from nothing, so titles that are no longer in the purchase table do not keep an old
    // payout.
    _payouts.clear();
    // Levels are stored from 0 while the formulas count from 1. The largest int32_t is kept as it
    // is, since adding 1 would overflow.
    const int32_t levelOneBased = level == std::numeric_limits<int32_t>::max() ? level : level + 1;
    for (const auto& category : _purchaseDB->PackageCategories) {
        auto formula = _formulas.find(category.Resource);
        for (const auto& package : category.Packages) {
            // A resource without a formula still gets an entry with amount 0, so GetPayout() finds
            // its title and logs no error.
            const int32_t amount = formula == _formulas.end() ? 0 : formula->second(package.Tier, levelOneBased);
            // If a title occurs twice, the later package replaces the earlier one.
            _payouts[package.Title] = Model::ResourcePayout(category.Resource, amount);
        }
    }
}

Model::ResourcePayout PayoutCalculator::GetPayout(const std::string& title) const {
    auto it = _payouts.find(title);
    if (it != _payouts.end()) return it->second;
    Platform::Log::Error("No payout value found: " + title);
    return Model::ResourcePayout(Model::GameResources::Coin, 0);
}

int32_t PayoutCalculator::GetCoinPayout(int32_t tier, int32_t levelOneBased) const {
    if (tier < 1) return 0;
    const auto variables = _coinPayoutVariables->Deconstruct();
    // The bracket's start level, not the level itself, picks the line for tier 1. Both lines meet
    // at level 13 with A + 13 * B1; in a bracket that starts above 13, level 15 gives A + 13 * B1
    // + 2 * B2.
    const auto [index, bracket] = _coinPayoutVariables->GetBracket(levelOneBased);
    const int64_t level = levelOneBased;
    // In 64 bits: with large levels or variables the 32-bit sums would overflow.
    const int64_t tierOne = bracket.StartLevel <= LastFirstBracketLevel
                                ? int64_t{variables.A} + variables.B1 * level
                                : int64_t{variables.A} + LastFirstBracketLevel * int64_t{variables.B1} +
                                      variables.B2 * (level - LastFirstBracketLevel);
    // Tier 1 is this value unrounded; the higher tiers are built up from it step by step.
    double amount = static_cast<double>(Saturate(static_cast<double>(tierOne)));
    const int32_t topTier = std::min(tier, 6);  // the asset has no factors above tier 6
    // Each tier grows from the rounded amount of the tier below, so the steps cannot be reordered
    // or skipped. Tier 3, for example, runs n = 2 and then n = 3.
    for (int32_t n = 2; n <= topTier; ++n) {
        const float previous = static_cast<float>(amount);
        // Computed in float, so large amounts lose digits here; widening the types would change
        // payouts. With factors 1.5 and 0.5 a previous amount of 100000 gives 200000, and 200001
        // goes into the rounding.
        const float sum = variables.CValues.at(n) * previous + variables.DValues.at(n) * previous;
        // Tiers 2 to 4 are rounded to steps of 100000, tiers 5 and 6 to steps of 10000000.
        const int interval = n <= 4 ? 100000 : 10000000;
        amount = static_cast<double>(Saturate(Utility::Math::MathUtility::RoundToInterval(double{sum} + 1.0, interval)));
    }
    return Saturate(amount);
}

// A fixed table by tier: tier 3 reads index 2 and gives 200. Tiers below 1 give 0, and every tier
// above 5 gives 2800.
int32_t PayoutCalculator::GetEnergyPayout(int32_t tier, int32_t) {
    static constexpr int32_t Table[] = {25, 70, 200, 400, 1200};
    if (tier < 1) return 0;
    if (tier <= 5) return Table[tier - 1];
    return 2800;
}

}  // namespace Vorn::Controller::Purchasing
