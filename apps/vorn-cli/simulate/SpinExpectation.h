#pragma once

#include <array>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Cli::Simulate {

// The exact expected coins of one spin at a territory level and bet, worked out from the loot
// table, the coin reward formulas and the attack and raid payouts (no drawing), with the player's
// attacks and raids aimed at generated opponents:
// - the draw takes a roll of 0 … 99 per step and the first entry whose running percent reaches it;
// - coins and bags pay their formula times the bet;
// - three attacks open an attack on an opponent whose shields are drawn from 0 … 2, paid times the
//   bet; three raids a raid that opens three of the four slots of the band, not multiplied.
struct SpinExpectation {
    // By combination category, in the order of Tables::ComboCategories (Coin, Bag, Shield,
    // Attack, Raid, Energy): the share of spins and the coins they contribute to one spin.
    static constexpr int Categories = 6;
    std::array<double, Categories> Share{};
    std::array<double, Categories> Coins{};
    double Total = 0.0;
    // Energy and shields one spin returns on average.
    double Energy = 0.0;
    double Shields = 0.0;

    nlohmann::ordered_json ToJson() const;
};

// Computed with the rules of the app-wide container `app`; its player's level and bet are set to
// `level` and `bet` (so the container must hold a throw-away store).
SpinExpectation ExpectedSpin(Platform::DI::Container& app, int32_t level, int32_t bet);

// The name of category index i as the assets write it.
const char* CategoryName(int index);

}  // namespace Vorn::Cli::Simulate
