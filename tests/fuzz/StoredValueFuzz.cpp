// Fuzzes the reading of stored values: the input's first byte picks a store key, the rest is the
// text stored under it; then the whole app-wide game is built over that store and its state read,
// as `vorn-cli state` does. Damaged values must give defaults or clamped values, never a crash,
// undefined behaviour or an impossible amount.

#include "common/StateReport.h"
#include "fuzz/support/FuzzGame.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// Every key the models read, with the typed ones first.
constexpr std::array<std::string_view, 30> Keys{
    "coins", "coinsLastChangeAmount", "energy", "energyLastPassiveRegen", "shields", "revengeAmount",
    "bets.currentModificator", "bets.currentModificatorBracketIndex", "payline.lastCombination", "frenzy",
    "frenzyIsTriggered", "frenzyTrackedCategory", "frenzyTimeout", "frenzyRewardNumber", "frenzyType",
    "frenzyCollected", "frenzyStarted", "chars", "level", "tutorial_step", "target_id", "target_npc",
    "hostilePlayerInteractions.attacksAndRaids", "hostilePlayerInteractions.revenges",
    "stealSpins.lastStealSpinEvents", "login.usr", "rev", "PlayerStats.totalSessionCounts",
    "PlayerStats.bundleVersion", "AdDataLastAdTime"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Vorn;
    if (size == 0) return -1;
    const std::string_view key = Keys[data[0] % Keys.size()];
    Platform::MemoryPreferenceStore store;
    store.Set(key, Fuzz::Text(data + 1, size - 1));
    Platform::ManualClock clock{1'700'000'000'000};
    Installer::ProjectContext context({clock, store, Platform::RandomSeed{1}}, Fuzz::ShippedAssets());
    const auto state = Apps::ResourceState(context.Container());
    // Amounts no rule can produce: a damaged value must not bring them in.
    if (state["energy"].get<int64_t>() < 0 || state["shields"].get<int64_t>() < 0) std::abort();
    context.Tick();
    return 0;
}
