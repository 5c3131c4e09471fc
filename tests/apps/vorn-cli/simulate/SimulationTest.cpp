// The population run: the same output whatever the number of threads, and friends' attacks and
// raids carried to their victims by the inbox rules.
#include "installer/GameAssets.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/services/facebook/MemorySocialGraph.h"
#include "vorn-cli/simulate/SimulatedPlayer.h"
#include "vorn-cli/simulate/Simulation.h"
#include "vorn-cli/simulate/SimulationReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Vorn::Testing {
namespace {

using namespace Cli::Simulate;

// Gives each test the default assets and a quiet log. GoogleTest builds a new fixture for every
// test, so the assets are loaded anew each time and no test sees what another one did to them.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest() {
        // A failed load is reported with ADD_FAILURE, because the ASSERT macros return from the
        // function and cannot be used in a constructor.
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
        Platform::Log::SetMinimumLevel(Platform::LogLevel::Error);
    }
    // The log level is set through a static call and outlives the fixture, so it is put back to
    // Info for the tests that follow.
    ~SimulationTest() override { Platform::Log::SetMinimumLevel(Platform::LogLevel::Info); }

    // Joins both CSV texts and the summary into one string, so that a single comparison covers all
    // the figures a run reports. Anything added to one of these writers is then held to the same
    // rule about threads.
    static std::string Output(const SimulationResult& result) {
        std::ostringstream out;
        WriteDaysCsv(result, out);
        WritePlayersCsv(result, out);
        out << Summary(result, {}).dump();
        return out.str();
    }

    // A persona that uses friends, revenge, bribes, ads and purchases at once, so that the
    // counters checked in the thread test have a reason to move. Its one purchase falls on day 1,
    // which a run of three days reaches.
    static Persona Social() {
        Persona persona;
        persona.Name = "test-social";
        persona.SessionsPerDay = 4;
        persona.SessionMinutes = 10;
        persona.WaitsForEnergy = true;
        persona.AdsPerSession = 1;
        persona.FriendTargetShare = 0.8;
        persona.TakesRevenge = true;
        persona.Bribes = Persona::BribeChoice::Energy;
        persona.Purchases = {{1, "coins_1"}};
        return persona;
    }

    std::unique_ptr<Installer::GameAssets> assets;
};

TEST_F(SimulationTest, TheSameSeedGivesTheSameOutputWhateverTheThreads) {
    // 23 players: four full groups of friends and one of three.
    const SimulationOptions one{23, 3, 77, 1};
    SimulationOptions eight = one;
    eight.Jobs = 8;
    const auto a = RunSimulation(*assets, Social(), one);
    const auto b = RunSimulation(*assets, Social(), eight);
    EXPECT_EQ(Output(a), Output(b));

    // Not a result that would agree for want of play: friends hit each other, packages were bought.
    PlayerTally total;
    for (const auto& player : a.Players) total.Add(player.Total);
    EXPECT_GT(total.Spins, 0);
    EXPECT_GT(total.FriendAttacks, 0);
    EXPECT_GT(total.AttacksSuffered, 0);
    EXPECT_GT(total.Revenges, 0);
    EXPECT_GT(total.BribesCollected, 0);
    EXPECT_LE(total.BribesCollected, total.BribesSent);
    // A lower bound: each collected bribe brings at least 5 energy, and more is allowed.
    EXPECT_GE(total.EnergyFromBribes, 5 * total.BribesCollected);
    // One package per player, as the persona buys once: 23 purchases at 199 cents, 4,577 in all.
    EXPECT_EQ(total.Purchases, 23);
    EXPECT_EQ(total.PurchaseCents, 23 * 199);

    SimulationOptions other = one;
    other.Seed = 78;
    // A run that ignored its seed would pass the comparison above, so another seed must change the
    // output.
    EXPECT_NE(Output(RunSimulation(*assets, Social(), other)), Output(a));
}

TEST_F(SimulationTest, AFriendsHitReachesItsVictimThroughTheInboxRules) {
    Persona attacker;
    // Neither player upgrades of their own accord, so the victim's characters come from the
    // explicit upgrade below.
    attacker.Upgrades = Persona::UpgradeChoice::Never;
    Persona victimPersona = attacker;
    SimulatedPlayer victim(*assets, victimPersona, 5, "victim", 1'767'571'200'000);
    SimulatedPlayer player(*assets, attacker, 6, "attacker", 1'767'571'200'000);
    victim.UpgradeWhatCoinsAllow();  // characters to damage
    // Publish comes before each reading of PublicView in this test: the attacker chooses the
    // victim by that view, so it must already show the new characters.
    victim.Publish();
    // At bet 1 this energy covers the loop's limit of 100,000 spins.
    player.SetEnergyAndBet(100000, 1);

    std::vector<FriendHit> hits;
    const SimulatedPlayer::FriendChooser chooseVictim = [&] { return &victim.PublicView(); };
    // Stops at 30 hits, enough to expect both raids and attacks among them, or at the limit, so
    // that a player who never hits cannot hang the test. Outgoing hits are taken after every spin.
    for (int i = 0; i < 100000 && hits.size() < 30; ++i) {
        ASSERT_TRUE(player.Spin(chooseVictim));
        for (auto& hit : player.TakeOutgoing()) hits.push_back(hit);
    }
    ASSERT_GE(hits.size(), 30u);
    bool sawRaid = false, sawAttack = false;
    for (const auto& hit : hits) {
        EXPECT_EQ(hit.From, "attacker");
        EXPECT_EQ(hit.To, "victim");
        const int64_t coins = victim.Coins();
        // A copy, unlike the reference taken after Publish; a reference here could show the new
        // state and make the comparison empty.
        const auto before = victim.PublicView();
        victim.Receive(hit, "Attacker");
        victim.Publish();
        const auto& after = victim.PublicView();
        if (hit.Event.mode == Model::InteractionMode::Raid) {
            sawRaid = true;
            // A raid takes no more than the victim has: with 100 coins and a payout of 250 the
            // balance ends at 0, not at -150.
            EXPECT_EQ(victim.Coins(), coins - std::min(coins, hit.Event.payout));
        } else if (hit.Event.isShielded) {
            sawAttack = true;
            EXPECT_EQ(after.Shields, before.Shields - 1);
        } else {
            sawAttack = true;
            const auto& hitBefore = before.Characters[static_cast<size_t>(hit.Event.slot)];
            const auto& hitAfter = after.Characters[static_cast<size_t>(hit.Event.slot)];
            // A character at level 0 has nothing to lose, so the hit need not change it.
            if (hitBefore.Level > 0) {
                EXPECT_TRUE(hitAfter.Damaged || hitAfter.Level < hitBefore.Level);
            }
        }
    }
    EXPECT_TRUE(sawRaid);
    EXPECT_TRUE(sawAttack);

    // The victim strikes back once (one record per attacker, one token each) through an attack
    // that reaches the attacker in turn; a second revenge waits for a new hit.
    player.Publish();
    // Finds only the attacker; for any other id it gives null.
    const SimulatedPlayer::FriendLookup find = [&](const std::string& id) {
        return id == "attacker" ? &player.PublicView() : nullptr;
    };
    victim.TakeRevenge(find);
    victim.TakeRevenge(find);
    const auto back = victim.TakeOutgoing();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].From, "victim");
    EXPECT_EQ(back[0].To, "attacker");
    EXPECT_EQ(back[0].Event.mode, Model::InteractionMode::Attack);
    const auto tally = victim.TakeDay();
    // Every hit received counts here, raids and shielded attacks included.
    EXPECT_EQ(tally.AttacksSuffered, static_cast<int32_t>(hits.size()));
    EXPECT_EQ(tally.Revenges, 1);
    // The revenge counts as an attack as well, so the two figures describe the same single event.
    EXPECT_EQ(tally.Attacks, 1);
    EXPECT_EQ(tally.Spins, 0);  // a revenge is no spin
}

TEST_F(SimulationTest, PlayersWhoAskForMoreAdsMeetTheAdServicesDailyCap) {
    Persona persona;
    persona.SessionsPerDay = 4;
    persona.AdsPerSession = 3;  // twelve a day asked for
    const auto result = RunSimulation(*assets, persona, SimulationOptions{6, 3, 5, 2});
    const int32_t cap = assets->ServiceSettings.RewardedAdsPerDay;
    ASSERT_GT(cap, 0);
    // The persona asks for 4 × 3 = 12 ads a day. With a cap of 12 or more the limit would not be
    // reached and the test would prove nothing.
    ASSERT_LT(cap, 12);
    for (const auto& player : result.Players) {
        ASSERT_EQ(player.Days.size(), 3u);
        for (const auto& day : player.Days) EXPECT_EQ(day.Day.Ads, cap) << player.Id;
        // As the shop pays them: 10 energy for the first ad in 24 hours, 5 for the others. On the
        // first day that is the first ad; later the first ad of a morning may come within 24
        // hours of the day before's last.
        EXPECT_EQ(player.Days[0].Day.EnergyFromAds, 10 + 5 * (cap - 1)) << player.Id;
        // Starts at the second day, as the first is checked above. Were the cap 4, the first day
        // would pay 10 + 5 × 3 = 25 energy, and a later day 20 or 25.
        for (size_t d = 1; d < player.Days.size(); ++d) {
            const auto energy = player.Days[d].Day.EnergyFromAds;
            EXPECT_TRUE(energy == 5 * cap || energy == 10 + 5 * (cap - 1)) << player.Id << " day " << d << ": " << energy;
        }
    }
}

TEST_F(SimulationTest, BribesTravelThroughTheSocialGraphAndPayOnce) {
    // Declared before the players, who get its address, so it is destroyed after them.
    Platform::Services::MemorySocialGraph graph;
    graph.AddUser({"alice", "Alice", true});
    graph.AddUser({"bob", "Bob", true});
    graph.AddFriendship("alice", "bob");
    Persona persona;
    persona.Bribes = Persona::BribeChoice::Energy;
    SimulatedPlayer alice(*assets, persona, 1, "alice", 1'767'571'200'000, &graph);
    persona.Bribes = Persona::BribeChoice::Coin;
    SimulatedPlayer bob(*assets, persona, 2, "bob", 1'767'571'200'000, &graph);

    alice.SendBribes({"bob"});
    bob.SendBribes({"alice"});
    // Each player gains what the other one sends: Alice's energy goes to Bob, Bob's coins to
    // Alice. The balances are read after sending and before collecting, so the differences below
    // come from collecting alone.
    const int32_t energy = bob.Energy();
    const int64_t coins = alice.Coins();
    bob.CollectBribes();
    alice.CollectBribes();
    EXPECT_EQ(bob.Energy(), energy + 5);
    EXPECT_EQ(alice.Coins(), coins + 5000);
    bob.CollectBribes();  // collected once: nothing more waits
    EXPECT_EQ(bob.Energy(), energy + 5);

    const auto bobs = bob.TakeDay();
    EXPECT_EQ(bobs.BribesSent, 1);
    EXPECT_EQ(bobs.BribesCollected, 1);
    EXPECT_EQ(bobs.EnergyFromBribes, 5);
    const auto alices = alice.TakeDay();
    EXPECT_EQ(alices.CoinsIn[static_cast<int>(CoinSource::Bribes)], 5000);
}

// The rank is the fraction times (count - 1), counted from 0. For 0.1 of eleven values it is 1,
// the second value, 2; for 0.9 of {0, 10} it lies at 0.9 between the two, which gives 9. An empty
// list gives 0.
TEST(PercentileTest, InterpolatesBetweenRanks) {
    EXPECT_EQ(Percentile({}, 0.5), 0.0);
    EXPECT_EQ(Percentile({7}, 0.9), 7.0);
    EXPECT_DOUBLE_EQ(Percentile({4, 1, 3, 2, 5}, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.1), 2.0);
    EXPECT_DOUBLE_EQ(Percentile({0, 10}, 0.9), 9.0);
}

}  // namespace
}  // namespace Vorn::Testing
