/*
 * Gives the coin sources and sinks their text names and sums tallies. The names are also part of
 * the column names the charts look up in days.csv, such as won_wins and spent_heals, so a renamed
 * one must change wherever those columns are written.
 */
#include "vorn-cli/simulate/PlayerTally.h"

namespace Vorn::Cli::Simulate {

const char* SourceName(CoinSource source) {
    switch (source) {
        case CoinSource::Wins: return "wins";
        case CoinSource::Attacks: return "attacks";
        case CoinSource::Raids: return "raids";
        case CoinSource::Purchases: return "purchases";
        case CoinSource::Ads: return "ads";
        case CoinSource::Bribes: return "bribes";
        // Count is the number of sources, not a source, so it falls through to the placeholder
        // name.
        case CoinSource::Count: break;
    }
    return "?";
}

const char* SinkName(CoinSink sink) {
    switch (sink) {
        case CoinSink::Upgrades: return "upgrades";
        case CoinSink::Heals: return "heals";
        case CoinSink::RaidedByFriends: return "raidedByFriends";
        case CoinSink::Count: break;
    }
    return "?";
}

// Adds field by field: a new counter needs its own line here, or sums silently miss it. The two
// coin arrays are sized by their enums, so a new source or sink is included without a change.
void PlayerTally::Add(const PlayerTally& other) {
    Spins += other.Spins;
    for (int i = 0; i < SourceCount; ++i) CoinsIn[i] += other.CoinsIn[i];
    for (int i = 0; i < SinkCount; ++i) CoinsOut[i] += other.CoinsOut[i];
    EnergyFromAds += other.EnergyFromAds;
    EnergyFromPurchases += other.EnergyFromPurchases;
    Purchases += other.Purchases;
    PurchaseCents += other.PurchaseCents;
    Ads += other.Ads;
    Attacks += other.Attacks;
    Raids += other.Raids;
    FriendAttacks += other.FriendAttacks;
    Revenges += other.Revenges;
    BribesSent += other.BribesSent;
    BribesCollected += other.BribesCollected;
    EnergyFromBribes += other.EnergyFromBribes;
    AttacksSuffered += other.AttacksSuffered;
    for (int i = 0; i < ComboCategoryCount; ++i) {
        SpinCoinsByCategory[i] += other.SpinCoinsByCategory[i];
        SpinsByCategory[i] += other.SpinsByCategory[i];
    }
}

}  // namespace Vorn::Cli::Simulate
