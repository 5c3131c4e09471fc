/*
 * Plays a population of simulated players over a number of game days and collects one record per
 * player and day. RunSimulation sizes the result once, then its threads take group numbers from a
 * shared counter and hand them to RunGroup, which writes only the slots of its own players, so the
 * results need no lock. Inside a group one thread draws the sessions of a day, sorts them by time
 * and plays them one after another, while the hits they produce wait in inboxes. Random streams
 * are seeded from the run's seed and a player or group number, not from the thread.
 */
#include "vorn-cli/simulate/Simulation.h"

#include "platform/services/facebook/MemorySocialGraph.h"
#include "utility/RandomGenerator.h"
#include "utility/RandomUtil.h"
#include "vocabulary/LocalStoreBase.h"
#include "vorn-cli/simulate/SimulatedPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <tuple>

namespace Vorn::Cli::Simulate {

namespace {

constexpr int64_t MillisecondsPerHour = 3'600'000;
constexpr int64_t MillisecondsPerDay = 24 * MillisecondsPerHour;
// Sessions fall in the waking hours of each day.
constexpr int64_t WakingStart = 8 * MillisecondsPerHour;
constexpr int64_t WakingLength = 15 * MillisecondsPerHour;

// The streams must stay apart: players use their index, a group's schedule starts at 1,000,000,000
// and the shared rules at 2,000,000,000, which holds while player indexes stay below the first
// offset. The arithmetic is unsigned, so a large seed wraps around.
uint64_t SeedOf(uint64_t seed, uint64_t stream) {
    return Utility::Random::RandomGenerator::Mix(seed * 0x9E3779B97F4A7C15ull + stream + 1);
}

struct Session {
    int64_t Start = 0;
    size_t Player = 0;
    int32_t Index = 0;
};

// One group of friends, simulated day by day with its sessions in time order; the hits between
// them reach their victim at the victim's next session, as its inbox would.
void RunGroup(const Installer::GameAssets& assets, const Persona& persona, const SimulationOptions& options,
              int32_t firstPlayer, int32_t count, std::vector<PlayerResult>& results, std::atomic<int64_t>* progress) {
    const auto group = static_cast<uint64_t>(firstPlayer / FriendGroupSize);
    SimRandom random(SeedOf(options.Seed, 1'000'000'000ull + group));
    // The group's social graph: every member a user who plays, each the friend of the others.
    Platform::Services::MemorySocialGraph graph;
    std::vector<std::string> ids;
    for (int32_t i = 0; i < count; ++i) {
        // Appended, not concatenated with +: g++ 12 warns of an overflow it imagines there.
        std::string id = "p";
        id.append(std::to_string(firstPlayer + i));
        std::string name = "Player ";
        name.append(id);
        ids.push_back(id);
        graph.AddUser({std::move(id), std::move(name), true});
    }
    // b starts after a, so each pair is added once: 5 members give 10 friendships.
    for (size_t a = 0; a < ids.size(); ++a)
        for (size_t b = a + 1; b < ids.size(); ++b) graph.AddFriendship(ids[a], ids[b]);
    // Declared after the graph, so the players, which are given a pointer to it, are destroyed
    // first.
    std::vector<std::unique_ptr<SimulatedPlayer>> players;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = firstPlayer + i;
        players.push_back(std::make_unique<SimulatedPlayer>(assets, persona, SeedOf(options.Seed, static_cast<uint64_t>(index)),
                                                            ids[static_cast<size_t>(i)], SimulationStartMilliseconds, &graph));
        std::vector<std::string> friends = ids;
        friends.erase(friends.begin() + i);
        players.back()->SetFriends(std::move(friends));
    }
    // The generator the rules share starts the same way for a group whichever thread runs it.
    Utility::Random::RandomUtil::Seed(SeedOf(options.Seed, 2'000'000'000ull + group));

    // Kept across days: a hit that comes after the victim's last session waits for the next day,
    // and one still waiting after the last day is not received.
    std::vector<std::vector<FriendHit>> inboxes(players.size());
    // Gives players.size() for an id outside the group; callers must test for that before they
    // index.
    auto indexOf = [&](const std::string& id) -> size_t {
        for (size_t i = 0; i < players.size(); ++i)
            if (players[i]->Id() == id) return i;
        return players.size();
    };
    for (int32_t day = 0; day < options.Days; ++day) {
        const int64_t dayStart = SimulationStartMilliseconds + day * MillisecondsPerDay;
        std::vector<Session> sessions;
        for (size_t p = 0; p < players.size(); ++p) {
            const int32_t perDay = persona.SessionsPerDay;
            for (int32_t s = 0; s < perDay; ++s) {
                // Each session falls in its own equal slice of the waking time, so a player's
                // sessions are already in order and index 0 is the first of the day. With 3
                // sessions, s = 1 and a draw of 0.5, slot is 0.5, which is 7.5 hours after 8:00,
                // or 15:30.
                const double slot = (static_cast<double>(s) + random.Uniform()) / perDay;
                sessions.push_back({dayStart + WakingStart + static_cast<int64_t>(slot * WakingLength), p, s});
            }
        }
        // Equal start times are settled by player number, which keeps the order of play, and with
        // it the order of draws, repeatable.
        std::sort(sessions.begin(), sessions.end(),
                  [](const Session& a, const Session& b) { return std::tie(a.Start, a.Player) < std::tie(b.Start, b.Player); });
        for (const auto& session : sessions) {
            auto& player = *players[session.Player];
            // The inbox is emptied as it is read, so a hit is received once, and before the player
            // acts in this session.
            for (const auto& hit : std::exchange(inboxes[session.Player], {})) player.Receive(hit, hit.From);
            auto chooseFriend = [&]() -> const PublicState* {
                if (players.size() < 2 || random.Uniform() >= persona.FriendTargetShare) return nullptr;
                // Draws among the others and steps over the player itself: for player 2 of 5,
                // draws 0 and 1 stay, while 2 and 3 become 3 and 4.
                size_t other = random.Below(static_cast<uint32_t>(players.size() - 1));
                if (other >= session.Player) ++other;
                return &players[other]->PublicView();
            };
            auto findFriend = [&](const std::string& id) -> const PublicState* {
                const size_t other = indexOf(id);
                return other < players.size() && other != session.Player ? &players[other]->PublicView() : nullptr;
            };
            player.PlaySession(session.Start, day, session.Index == 0, chooseFriend, findFriend);
            for (auto& hit : player.TakeOutgoing()) {
                const size_t victim = indexOf(hit.To);
                if (victim < players.size()) inboxes[victim].push_back(std::move(hit));
            }
        }
        for (size_t p = 0; p < players.size(); ++p) {
            auto& player = *players[p];
            DayRecord record;
            // Read once the whole group has finished the day; hits still waiting in an inbox are
            // not yet in these figures.
            record.Day = player.TakeDay();
            record.Coins = player.Coins();
            record.Energy = player.Energy();
            record.Level = player.Level();
            record.Stars = player.Stars();
            results[static_cast<size_t>(firstPlayer) + p].Days.push_back(record);
        }
        if (progress) progress->fetch_add(count);
    }
    for (size_t p = 0; p < players.size(); ++p) {
        auto& result = results[static_cast<size_t>(firstPlayer) + p];
        result.Id = players[p]->Id();
        result.Total = players[p]->Total();
        result.CompletionDays = players[p]->CompletionDays();
    }
}

}  // namespace

SimulationResult RunSimulation(const Installer::GameAssets& assets, const Persona& persona,
                               const SimulationOptions& options, std::atomic<int64_t>* progress) {
    SimulationResult result;
    result.PlayedPersona = persona;
    result.Options = options;
    result.Players.resize(static_cast<size_t>(std::max(options.Players, 0)));
    // Rounds up so that a remainder forms a smaller last group: 12 players make 3 groups, the last
    // with 2.
    const int32_t groups = (options.Players + FriendGroupSize - 1) / FriendGroupSize;
    std::atomic<int32_t> next{0};
    auto work = [&] {
        // Each thread switches between the stores of its own players.
        Controller::LocalStoreBase::ThreadStore store;
        for (int32_t g = next.fetch_add(1); g < groups; g = next.fetch_add(1)) {
            const int32_t first = g * FriendGroupSize;
            RunGroup(assets, persona, options, first, std::min(FriendGroupSize, options.Players - first), result.Players,
                     progress);
        }
    };
    // More threads than groups would find no work; the inner max keeps the upper bound at 1 when
    // there are no groups.
    const int32_t jobs = std::clamp(options.Jobs, 1, std::max(groups, 1));
    std::vector<std::thread> threads;
    for (int32_t j = 1; j < jobs; ++j) threads.emplace_back(work);
    // The calling thread works too, hence only jobs - 1 new threads. They use locals of this
    // function by reference, so they must be joined before it returns.
    work();
    for (auto& thread : threads) thread.join();
    return result;
}

}  // namespace Vorn::Cli::Simulate
