#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vorn::Cli::Simulate {

// One purchase a persona makes: the package title of PurchaseDB, bought at the first session of
// the given day (0-based).
struct PersonaPurchase {
    int32_t Day = 0;
    std::string Package;
};

// How a kind of player plays, as a designer writes it in a JSON file (every field optional; the
// defaults below):
//
//     {"Name":"daily","SessionsPerDay":4,"SessionMinutes":15,"SecondsPerSpin":4,
//      "WaitsForEnergy":true,"AdsPerSession":1,"Bet":"Lowest","Upgrades":"AtOnce",
//      "FriendTargetShare":0.3,"TakesRevenge":true,"Bribes":"Energy",
//      "Purchases":[{"Day":2,"Package":"coins_1"}]}
struct Persona {
    enum class BetChoice { Lowest, Highest };
    enum class UpgradeChoice { Never, AtOnce, SessionEnd };
    enum class BribeChoice { None, Coin, Energy };

    std::string Name = "custom";
    // Sessions a day, spread over the waking hours (08:00 to 23:00 of game time).
    int32_t SessionsPerDay = 3;
    // The longest a session lasts: the game stays open this long when the player waits for energy.
    double SessionMinutes = 10.0;
    // What one spin takes on the screen (reels, feedback).
    double SecondsPerSpin = 4.0;
    // Stays in the session while energy regenerates instead of leaving when it runs out.
    bool WaitsForEnergy = false;
    // Rewarded ads asked for at the start of each session (the ad service may have none to show).
    int32_t AdsPerSession = 0;
    BetChoice Bet = BetChoice::Lowest;
    // Heals first, then buys the cheapest step it can afford, as long as the coins last; with
    // AtOnce after every spin, with SessionEnd once a session is over.
    UpgradeChoice Upgrades = UpgradeChoice::AtOnce;
    // The share of attacks and raids aimed at a friend among the simulated players (the others go
    // to generated opponents).
    double FriendTargetShare = 0.0;
    // At the start of a session, takes revenge on each friend who attacked or raided since the
    // last revenge on them, while revenge tokens last (the revenge menu's attack).
    bool TakesRevenge = false;
    // Sends a bribe of this kind to every friend at the first session of each day (the rules'
    // bribe post through the Facebook app-request dialog), and collects the bribes waiting for
    // it at the start of every session; None does neither.
    BribeChoice Bribes = BribeChoice::None;
    std::vector<PersonaPurchase> Purchases;
};

// The personas that ship in assets/personas/ (file NAME.json).
std::vector<std::string> ShippedPersonaNames(const std::filesystem::path& shippedFolder);

// Reads NAME (a shipped persona of `shippedFolder`) or a path to a JSON file. Every field is
// checked: an unknown field, a wrong type or a value out of range is an error naming it.
Platform::Result<Persona> LoadPersona(const std::string& nameOrFile, const std::filesystem::path& shippedFolder);
Platform::Result<Persona> ParsePersona(const std::string& text, const std::string& source);

}  // namespace Vorn::Cli::Simulate
