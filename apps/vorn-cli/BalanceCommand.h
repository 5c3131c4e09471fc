#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vorn::Installer {
struct GameAssets;
}
namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Cli {

// An inclusive range of territory levels, 0-based.
struct LevelRange {
    int32_t From = 0;
    int32_t To = 0;
};

// The most levels one balance run prints: a typo in --levels must not flood the terminal.
inline constexpr int64_t MaxBalanceLevels = 100000;

// Reads "FROM..TO" (both 0-based, FROM <= TO, at most MaxBalanceLevels levels); an error text
// otherwise.
std::optional<LevelRange> ParseLevelRange(std::string_view text, std::string& error);

// The balancing figures of one territory level, as the game's own calculators in the app-wide
// container compute them with the player's level set to `level`. The container must hold a
// throw-away store: the level, the characters and the target are changed to compute the figures.
nlohmann::ordered_json BalanceLine(Platform::DI::Container& app, int32_t level);

// The highest bet a spin can be asked about: far beyond every shipped bet step.
inline constexpr int32_t MaxBalanceBet = 1000000;

// Prints one line per level of the range (every level of the territory table when none is given)
// and returns the process's exit code. With `spinBet`, each line also carries "spin": the exact
// expected coins (and energy and shields) of one spin at that level and bet.
int RunBalance(const Installer::GameAssets& assets, std::optional<LevelRange> levels, std::ostream& out,
               std::optional<int32_t> spinBet = std::nullopt);

}  // namespace Vorn::Cli
