// Kills the process at every single store write of a rule step and checks, after a restart on the
// same data folder, that the store holds the whole step or none of it.

#include "controller/AttackController.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/ITargetController.h"
#include "controller/PaylineRewardController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "model/IBets.h"
#include "model/ITargetData.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/GameStore.h"
#include "platform/store/TempFolder.h"
#include "support/TerritoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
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

using Step = std::function<void(Platform::DI::Container&)>;

struct StepCase {
    const char* name;
    Step step;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

void Upgrade(Platform::DI::Container& c) { c.Resolve<Controller::ICharacterUpgrade>().UpgradeOrHeal(0); }

void Payout(Platform::DI::Container& c) {
    c.Resolve<Controller::PaylineRewardController>().RewardPlayer(
        Controller::TargetCombo{Tables::ComboCategories::Coin, false, Tables::ComboValues::Three});
}

void AttackEnd(Platform::DI::Container& c) {
    Testing::RecordingSceneTransitions transitions;
    Controller::AttackController attack(c.Resolve<Platform::Signals::SignalHub>(), transitions,
                                        c.Resolve<Controller::ITargetController>(), c.Resolve<Model::ITargetData>(),
                                        c.Resolve<Controller::Balancing::IRaidPayoutCalculator>(),
                                        c.Resolve<Controller::ICoinController>(), c.Resolve<Model::IBets>(),
                                        Model::InteractionMode::Attack);
    attack.DidAttack(2, 75000, false);
    attack.AttackDone();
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
        auto store = Open();
        ASSERT_TRUE(store->Store().Set("coins", R"({"v":5000000})"));
        // Present from the start, so that the models made lazily inside a step write nothing.
        ASSERT_TRUE(store->Store().Set("chars", R"({"v":[{"Level":1,"Damaged":false},{"Level":0,"Damaged":false},)"
                                                R"({"Level":0,"Damaged":false},{"Level":0,"Damaged":false},)"
                                                R"({"Level":0,"Damaged":false}]})"));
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
            GetParam().step(context.Container());
            run.writes = store.Writes();
        }
        run.after = store.Dump();
        return run;
    }

    Testing::TempFolder folder;
    std::filesystem::path dataDir = folder / "vorn";
    std::unique_ptr<Installer::GameAssets> assets;
};

TEST_P(StepAtomicityTest, AKillAtAnyWriteLeavesTheWholeStepOrNone) {
    Platform::LogCapture quiet;
    Prepare();
    const Run reference = RunStep(0);
    ASSERT_GT(reference.writes, 0);
    ASSERT_NE(reference.before, reference.after) << "the step changes the store";

    for (int killAt = 1; killAt <= reference.writes; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(reference.writes));
        Prepare();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RunStep(killAt);
            ::_exit(0);  // not killed: the count was wrong
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed at its write";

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
                                           StepCase{"AttackEnd", &AttackEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
