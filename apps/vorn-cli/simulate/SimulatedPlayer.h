#pragma once

#include "model/AttackEvent.h"
#include "model/CharacterState.h"
#include "platform/ManualClock.h"
#include "platform/signals/Connection.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "vorn-cli/simulate/Persona.h"
#include "vorn-cli/simulate/PlayerTally.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Installer {
struct GameAssets;
class ProjectContext;
}
namespace Vorn::Platform::DI {
class Container;
}
namespace Vorn::Controller {
class ISceneTransitionHandler;
}
namespace Vorn::Platform::Services {
struct DeviceServices;
class FacebookSdk;
class LocalNotificationService;
class MemorySocialGraph;
class PushPlugin;
}

namespace Vorn::Cli::Simulate {

// What friends see of a player: its public document as of the end of its last session.
struct PublicState {
    std::string Id;
    int64_t Coins = 0;
    int32_t Level = 0;
    int32_t Shields = 0;
    int32_t Stars = 0;
    std::array<Model::CharacterState, 5> Characters{};
};

// An attack or raid on a friend, carried to the victim as its inbox would carry it.
struct FriendHit {
    std::string From;
    std::string To;
    Model::AttackEvent Event;
    int64_t TimeMilliseconds = 0;
};

// A small, fixed generator for the simulator's own choices (session times, targets), apart from
// the game's generators.
class SimRandom {
public:
    explicit SimRandom(uint64_t seed) : _state(seed) {}
    uint64_t Next();
    // In [0, 1).
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // In [0, count).
    uint32_t Below(uint32_t count) { return static_cast<uint32_t>(Uniform() * count); }

private:
    uint64_t _state;
};

// One simulated player: the game's app-wide container and a Game scene's slot machine over an
// in-memory store and a virtual clock, played by the rules alone (no scenes, no frames). Attacks
// and raids run in a container of their own, as the Attack and Raid scenes bind it.
//
// The rules keep their store in a per-thread setting: every call that plays (Spin, PlaySession,
// Receive, ...) makes this player's store the thread's store first.
class SimulatedPlayer {
public:
    // Picks the friend an attack or raid goes to; null for a generated opponent.
    using FriendChooser = std::function<const PublicState*()>;
    // The friend of an id; null for none.
    using FriendLookup = std::function<const PublicState*(const std::string& id)>;

    // With a social graph (which must hold a user of the player's id and outlive the player), the
    // player's Facebook stand-in logs in to it as that user, so that bribes reach the friends of
    // the graph; without one the player has a graph of its own, with nobody in it.
    SimulatedPlayer(const Installer::GameAssets& assets, const Persona& persona, uint64_t seed, std::string id,
                    int64_t startMilliseconds, Platform::Services::MemorySocialGraph* graph = nullptr);
    ~SimulatedPlayer();
    SimulatedPlayer(const SimulatedPlayer&) = delete;
    SimulatedPlayer& operator=(const SimulatedPlayer&) = delete;

    const std::string& Id() const { return _id; }
    const Persona& GetPersona() const { return _persona; }
    Platform::ManualClock& Clock() { return _clock; }
    Platform::DI::Container& App();

    // One spin as the slot machine plays it: the combination drawn, the energy taken, the
    // combination executed (an attack or raid played to its end against `chooseFriend`'s pick).
    // False, doing nothing, without energy.
    bool Spin(const FriendChooser& chooseFriend = {});
    // Heals, then upgrades the cheapest step, while the coins last; completes the territory.
    void UpgradeWhatCoinsAllow();
    // One session from `start`: the inbox, ads, the day's purchases, spins (waiting for energy if
    // the persona does) until the energy or the session's time runs out.
    void PlaySession(int64_t startMilliseconds, int32_t day, bool firstOfDay, const FriendChooser& chooseFriend,
                     const FriendLookup& findFriend = {});
    // Takes revenge on every friend whose hits are not avenged yet, while the tokens last.
    void TakeRevenge(const FriendLookup& findFriend);
    // Posts a bribe of the persona's kind to these friends (ids of the social graph).
    void SendBribes(const std::vector<std::string>& friendIds);
    // Fetches the bribes waiting in the social graph and collects every one.
    void CollectBribes();
    // The friends bribes go to.
    void SetFriends(std::vector<std::string> friendIds) { _friendIds = std::move(friendIds); }
    // An attack or raid of a friend, as the inbox applies it.
    void Receive(const FriendHit& hit, const std::string& senderName);
    // The friend hits made since the last call.
    std::vector<FriendHit> TakeOutgoing();
    // Refreshes PublicView() from the models.
    void Publish();
    const PublicState& PublicView() const { return _public; }

    // Gives the player this much energy and fixes the bet (tests and benchmarks of the spin).
    void SetEnergyAndBet(int32_t energy, int32_t bet);
    void SetLevel(int32_t level);

    int64_t Coins();
    int32_t Energy();
    int32_t Level();
    int32_t Stars();

    // Counters since the last TakeDay(), and since the start.
    PlayerTally TakeDay();
    const PlayerTally& Total() const { return _total; }
    // Game time of each completed territory, in days since the player's start.
    const std::vector<double>& CompletionDays() const { return _completionDays; }

private:
    class SceneSwitch;

    void Activate();
    // comboCategory: the category of the spin that opened it; -1 for a revenge.
    void PlayAttackOrRaid(bool raid, const FriendChooser& chooseFriend, int comboCategory);
    void Buy(const std::string& package);
    void WatchAd();
    void Frames(int count);
    int64_t CoinsNow();
    void AddCoinsIn(CoinSource source, int64_t amount);

    std::string _id;
    Persona _persona;
    SimRandom _random;
    int64_t _start;
    Platform::MemoryPreferenceStore _store;
    Platform::ManualClock _clock;
    std::unique_ptr<SceneSwitch> _switch;
    std::unique_ptr<Platform::Services::FacebookSdk> _facebookSdk;
    std::unique_ptr<Platform::Services::LocalNotificationService> _notifications;
    std::unique_ptr<Platform::Services::PushPlugin> _push;
    std::unique_ptr<Platform::Services::DeviceServices> _devices;
    std::vector<std::string> _friendIds;
    std::unique_ptr<Installer::ProjectContext> _context;
    std::unique_ptr<Platform::DI::Container> _scene;
    Platform::Signals::Connection _onAttacked;
    Platform::Signals::Connection _onAd;
    std::string _attackedFriend;
    std::vector<FriendHit> _outgoing;
    std::optional<bool> _adFinishedFirst;
    PublicState _public;
    PlayerTally _day;
    PlayerTally _total;
    std::vector<double> _completionDays;
    const Installer::GameAssets& _assets;
};

}  // namespace Vorn::Cli::Simulate
