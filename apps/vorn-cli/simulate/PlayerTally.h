#pragma once

#include <array>
#include <cstdint>

namespace Vorn::Cli::Simulate {

// Where a simulated player's coins come from and where they go.
enum class CoinSource : int32_t { Wins = 0, Attacks, Raids, Purchases, Ads, Bribes, Count };
enum class CoinSink : int32_t { Upgrades = 0, Heals, RaidedByFriends, Count };
inline constexpr int SourceCount = static_cast<int>(CoinSource::Count);
inline constexpr int SinkCount = static_cast<int>(CoinSink::Count);
inline constexpr int ComboCategoryCount = 6;

const char* SourceName(CoinSource source);
const char* SinkName(CoinSink sink);

// Counters of what a player did and got, added up over a day or a whole run.
struct PlayerTally {
    int64_t Spins = 0;
    std::array<int64_t, SourceCount> CoinsIn{};
    std::array<int64_t, SinkCount> CoinsOut{};
    int64_t EnergyFromAds = 0;
    int64_t EnergyFromPurchases = 0;
    int32_t Purchases = 0;
    // In the store's currency, in cents: exact sums whatever the order.
    int64_t PurchaseCents = 0;
    int32_t Ads = 0;
    int32_t Attacks = 0;
    int32_t Raids = 0;
    int32_t FriendAttacks = 0;  // attacks and raids aimed at friends, revenges included
    int32_t Revenges = 0;
    int32_t BribesSent = 0;  // bribe posts, one per friend reached
    int32_t BribesCollected = 0;  // friends whose waiting bribes were collected
    int64_t EnergyFromBribes = 0;
    int32_t AttacksSuffered = 0;  // attacks and raids by friends that reached this player
    // The coins each spin's combination brought (its payout, or the attack or raid it opened),
    // and the spins, by combination category (Tables::ComboCategories order).
    std::array<int64_t, ComboCategoryCount> SpinCoinsByCategory{};
    std::array<int64_t, ComboCategoryCount> SpinsByCategory{};

    void Add(const PlayerTally& other);
};

}  // namespace Vorn::Cli::Simulate
