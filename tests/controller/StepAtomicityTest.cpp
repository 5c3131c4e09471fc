// Kills the process at every single store write of a rule step and checks, after a restart on the
// same data folder, that the store holds the whole step or none of it; for the steps that a later
// poll or fetch repeats (an inbox message, a collected bribe), that the repeat after the restart
// leaves the step's effect exactly once.

#include "controller/AttackController.h"
#include "controller/BribeController.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/IResourceHandler.h"
#include "controller/ITargetController.h"
#include "controller/PaylineRewardController.h"
#include "controller/StealSpinController.h"
#include "controller/backend/InboxController.h"
#include "controller/backend/InboxMsgController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "controller/facebook/FacebookSettings.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "model/Bribes.h"
#include "model/IBets.h"
#include "model/ICoins.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/ITargetData.h"
#include "model/api/FriendsData.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/promise/PromiseTimer.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/GameStore.h"
#include "platform/store/TempFolder.h"
#include "signals/InboxMessages.h"
#include "support/ScriptedApi.h"
#include "support/ScriptedFacebookSdk.h"
#include "support/StubFacebook.h"
#include "support/TerritoryTestSupport.h"
#include "vocabulary/ITime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace Vorn;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Passes everything to the game's store and counts the writes (values and commits) once armed;
// the armed write number killAt is never made: the process dies by SIGKILL just before it.
class KillingStore final : public Platform::IPreferenceStore {
public:
    explicit KillingStore(Platform::IPreferenceStore& inner) : _inner(inner) {}

    void Arm(int killAt) {
        _armed = true;
        _killAt = killAt;
    }
    int Writes() const { return _writes; }

    bool Has(std::string_view key) const override { return _inner.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return _inner.Get(key); }
    bool Set(std::string_view key, std::string_view value) override {
        Count();
        return _inner.Set(key, value);
    }
    Entries Dump() const override { return _inner.Dump(); }
    bool BeginTransaction() override { return _inner.BeginTransaction(); }
    bool CommitTransaction() override {
        Count();
        return _inner.CommitTransaction();
    }
    void RollbackTransaction() override { _inner.RollbackTransaction(); }

private:
    void Count() {
        if (!_armed) return;
        if (++_writes == _killAt) ::raise(SIGKILL);
    }

    Platform::IPreferenceStore& _inner;
    bool _armed = false;
    int _killAt = 0;
    int _writes = 0;
};

// The entries of found that expected lacks or holds otherwise, one per line.
std::string Differences(const Entries& expected, const Entries& found) {
    std::string lines;
    for (const auto& entry : found)
        if (std::find(expected.begin(), expected.end(), entry) == expected.end())
            lines += "  " + entry.first + " = " + entry.second + "\n";
    for (const auto& entry : expected)
        if (std::find_if(found.begin(), found.end(), [&](const auto& f) { return f.first == entry.first; }) == found.end())
            lines += "  " + entry.first + " missing\n";
    return lines;
}

// A step gets the app-wide container and a folder beside the data folder for the state of the
// world outside the device (what the backend or Facebook still lists), which outlives a kill.
// The store without what every start of the game writes (it counts the sessions), for comparing
// the ends of runs that started the game a different number of times.
Entries WithoutStartCounts(Entries entries) {
    std::erase_if(entries, [](const auto& e) { return e.first == "PlayerStats.totalSessionCounts"; });
    return entries;
}

using Step = std::function<void(Platform::DI::Container&, const std::filesystem::path& world)>;

struct StepCase {
    const char* name;
    Step step;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

void Upgrade(Platform::DI::Container& c, const std::filesystem::path&) { c.Resolve<Controller::ICharacterUpgrade>().UpgradeOrHeal(0); }

void Payout(Platform::DI::Container& c, const std::filesystem::path&) {
    c.Resolve<Controller::PaylineRewardController>().RewardPlayer(
        Controller::TargetCombo{Tables::ComboCategories::Coin, false, Tables::ComboValues::Three});
}

void AttackEnd(Platform::DI::Container& c, const std::filesystem::path&) {
    Testing::RecordingSceneTransitions transitions;
    Controller::AttackController attack(c.Resolve<Platform::Signals::SignalHub>(), transitions,
                                        c.Resolve<Controller::ITargetController>(), c.Resolve<Model::ITargetData>(),
                                        c.Resolve<Controller::Balancing::IRaidPayoutCalculator>(),
                                        c.Resolve<Controller::ICoinController>(), c.Resolve<Model::IBets>(),
                                        Model::InteractionMode::Attack);
    attack.DidAttack(2, 75000, false);
    attack.AttackDone();
}

void StealSpins(Platform::DI::Container& c, const std::filesystem::path&) {
    c.Resolve<Controller::StealSpinController>().StealSpins({Testing::StubFacebook::Friend("fb7", "Rita Raider")}, 3);
}

bool Gone(const std::filesystem::path& world, const char* what) { return std::filesystem::exists(world / what); }
void MarkGone(const std::filesystem::path& world, const char* what) {
    std::filesystem::create_directories(world);
    std::ofstream(world / what) << "gone";
}

// One poll of the inbox of the Game scene against a backend that lists one message from the
// friend fb7 until its delete has been answered.
void PollInbox(Platform::DI::Container& c, const std::filesystem::path& world, const std::string& payload) {
    auto& hub = c.Resolve<Platform::Signals::SignalHub>();
    Testing::ScriptedApi api;
    Platform::PromiseTimer timer;
    Model::Api::FriendsData friends;
    Model::Api::FriendMap map;
    Model::Api::FriendData rita;
    rita.FacebookData = Testing::StubFacebook::Friend("fb7", "Rita Raider");
    map.InsertOrReplace("fb7", rita);
    friends.SetFriends(std::move(map));
    Controller::Backend::InboxMsgController messages(
        hub, c.Resolve<Controller::IResourceHandler>(), c.Resolve<Controller::ICharacterUpgrade>(),
        c.Resolve<Model::IHostilePlayerInteractions>(), c.Resolve<Model::InboxMessages>(), c.Resolve<Model::ICoins>());
    Controller::Backend::InboxController poll(hub, api, timer, friends, messages);
    poll.Initialize();
    std::vector<Controller::Api::Responses::InboxItem> inbox;
    if (!Gone(world, "message")) inbox.push_back({3, payload, "fb7", 1'699'999'000});
    api.Answer(api.getData, Controller::Api::Responses::UserData{"", "", inbox});
    if (api.deleteInbox.empty()) return;
    MarkGone(world, "message");
    api.Answer(api.deleteInbox, Controller::Api::Responses::Inbox{});
}

void ReceiveRaid(Platform::DI::Container& c, const std::filesystem::path& world) {
    PollInbox(c, world, R"({"action":0,"attack":{"slot":1,"payout":120000,"mode":1,"isShielded":false},"appsflyerInvite":null})");
}
void ReceiveAttack(Platform::DI::Container& c, const std::filesystem::path& world) {
    PollInbox(c, world, R"({"action":0,"attack":{"slot":0,"payout":0,"mode":0,"isShielded":false},"appsflyerInvite":null})");
}
void ReceiveShieldedAttack(Platform::DI::Container& c, const std::filesystem::path& world) {
    PollInbox(c, world, R"({"action":0,"attack":{"slot":0,"payout":0,"mode":0,"isShielded":true},"appsflyerInvite":null})");
}

// Fetches the bribes waiting on Facebook (two coin bribes from fb7, listed until their deletion
// has reached Facebook) and collects them, as the bribes screen does.
void CollectBribes(Platform::DI::Container& c, const std::filesystem::path& world) {
    Testing::StubFacebook facebook;
    Testing::ScriptedFacebookSdk sdk;
    const Controller::Facebook::FacebookSettings settings;
    if (!Gone(world, "bribes"))
        for (const char* id : {"req1", "req2"}) {
            Controller::AppRequestResult request;
            request.id = id;
            request.application.id = settings.AppId;
            request.data = R"({"AppRequestKind":"BRIBE","resource":0,"payout":5000})";
            request.from = {"Rita Raider", "fb7"};
            facebook.appRequests.data.push_back(request);
        }
    Controller::BribeController bribes(c.Resolve<Platform::Signals::SignalHub>(), facebook, c.Resolve<Model::Bribes>(),
                                       c.Resolve<Controller::IResourceHandler>(), c.Resolve<Controller::ITime>(), sdk,
                                       settings);
    bribes.FetchIncomingBribes({});
    for (const auto& line : bribes.WaitingBribes(Model::GameResources::Coin)) bribes.CollectBribesFromFriend(line);
    MarkGone(world, "bribes");
}

class StepAtomicityTest : public ::testing::TestWithParam<StepCase> {
protected:
    StepAtomicityTest() {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) ADD_FAILURE() << loaded.ErrorMessage();
        else assets = std::move(*loaded);
    }

    // A player with coins to spend, in a fresh data folder.
    void Prepare() {
        std::filesystem::remove_all(dataDir);
        std::filesystem::remove_all(world);
        auto store = Open();
        ASSERT_TRUE(store->Store().Set("coins", R"({"v":5000000})"));
        // Present from the start, so that the models made lazily inside a step write nothing.
        ASSERT_TRUE(store->Store().Set("chars", R"({"v":[{"Level":1,"Damaged":false},{"Level":0,"Damaged":false},)"
                                                R"({"Level":0,"Damaged":false},{"Level":0,"Damaged":false},)"
                                                R"({"Level":0,"Damaged":false}]})"));
        ASSERT_TRUE(store->Store().Set("shields", R"({"v":2})"));
        // A friend to attack.
        ASSERT_TRUE(store->Store().Set("target_id", R"({"v":"fb7"})"));
        ASSERT_TRUE(store->Store().Set("target_npc", R"({"v":false})"));
    }

    std::unique_ptr<Platform::GameStore> Open() {
        auto opened = Platform::GameStore::Open(dataDir);
        if (!opened) {
            ADD_FAILURE() << opened.ErrorMessage();
            return nullptr;
        }
        return std::move(opened).Value();
    }

    // Starts the game on the folder, arms the store at killAt (0: never kills) and runs the step.
    // The store's contents before and after the step, and how many writes it made.
    struct Run {
        Entries before, after;
        int writes = 0;
    };
    Run RunStep(int killAt) {
        Run run;
        auto game = Open();
        KillingStore store(game->Store());
        Platform::ManualClock clock{1'700'000'000'000};
        {
            Installer::ProjectContext context({clock, store, Platform::RandomSeed{7}}, *assets);
            run.before = store.Dump();
            store.Arm(killAt);
            GetParam().step(context.Container(), world);
            run.writes = store.Writes();
        }
        run.after = store.Dump();
        return run;
    }

    // The step without a kill on a fresh folder: it writes, and it changes the store.
    void Reference(Run& reference) {
        Prepare();
        reference = RunStep(0);
        ASSERT_GT(reference.writes, 0);
        ASSERT_NE(reference.before, reference.after) << "the step changes the store";
    }

    Testing::TempFolder folder;
    std::filesystem::path dataDir = folder / "vorn";
    std::filesystem::path world = folder / "world";
    std::unique_ptr<Installer::GameAssets> assets;
};

// Runs the step in a child process killed just before its write killAt, and waits for it.
::testing::AssertionResult KilledAt(const std::function<void()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        step();
        ::_exit(0);  // not killed: the count was wrong
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "waitpid failed";
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        return ::testing::AssertionFailure() << "the child was not killed at its write";
    return ::testing::AssertionSuccess();
}

TEST_P(StepAtomicityTest, AKillAtAnyWriteLeavesTheWholeStepOrNone) {
    Platform::LogCapture quiet;
    Run reference;
    ASSERT_NO_FATAL_FAILURE(Reference(reference));

    for (int killAt = 1; killAt <= reference.writes; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(reference.writes));
        Prepare();
        ASSERT_TRUE(KilledAt([&] { RunStep(killAt); }));

        auto restarted = Open();
        ASSERT_TRUE(restarted);
        const Entries found = restarted->Store().Dump();
        EXPECT_TRUE(found == reference.before || found == reference.after)
            << "a restart found part of the step:\n"
            << Differences(reference.before, found) << "differs from the step's end in:\n"
            << Differences(reference.after, found);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, StepAtomicityTest,
                         ::testing::Values(StepCase{"Upgrade", &Upgrade}, StepCase{"Payout", &Payout},
                                           StepCase{"AttackEnd", &AttackEnd}, StepCase{"StealSpins", &StealSpins}),
                         [](const auto& info) { return std::string(info.param.name); });

// Steps that the game repeats after a restart because the world still lists what they handle:
// the next inbox poll, the next fetch of bribes.
class RepeatedStepTest : public StepAtomicityTest {};

TEST_P(RepeatedStepTest, AfterAKillAtAnyWriteTheRepeatLeavesTheEffectExactlyOnce) {
    Platform::LogCapture quiet;
    Run reference;
    ASSERT_NO_FATAL_FAILURE(Reference(reference));
    // Settled: once the world no longer lists what the step handled, a repeat only forgets its
    // records of it.
    const Entries expected = WithoutStartCounts(RunStep(0).after);
    const Entries again = WithoutStartCounts(RunStep(0).after);
    EXPECT_TRUE(again == expected) << "a repeat changed the settled store:\n" << Differences(expected, again);

    for (int killAt = 1; killAt <= reference.writes; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(reference.writes));
        Prepare();
        ASSERT_TRUE(KilledAt([&] { RunStep(killAt); }));
        RunStep(0);
        const Entries found = WithoutStartCounts(RunStep(0).after);
        EXPECT_TRUE(found == expected) << "after the restart and the repeats, the store holds\n"
                                       << Differences(expected, found) << "where a run without a kill holds\n"
                                       << Differences(found, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RepeatedStepTest,
                         ::testing::Values(StepCase{"Raid", &ReceiveRaid}, StepCase{"Attack", &ReceiveAttack},
                                           StepCase{"ShieldedAttack", &ReceiveShieldedAttack},
                                           StepCase{"CollectBribes", &CollectBribes}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
