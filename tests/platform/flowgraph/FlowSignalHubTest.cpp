/*
 * Checks how signals travel from a raise to their listeners through one hub. A signal is defined
 * with its argument types, listeners join by definition or by name, and a raise is checked against
 * those types before it goes to global listeners, to one receiver's listeners or to both. A
 * recorder on the same hub keeps the accepted raises for the tests to inspect. The last part shows
 * a Flow component, whose listening is tied to the life and active state of its object.
 */
#include "platform/flowgraph/FlowSignalHub.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/flowgraph/Flow.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Vorn::Platform::FlowGraph {
namespace {

using Engine::GameObject;

class FlowSignalHubTest : public testing::Test {
protected:
    // The order of these members matters: the engine is built on the backend and the recorder on
    // the hub, so each is declared after what it uses and destroyed before it.
    Engine::HeadlessBackend backend;
    Engine::Engine engine{backend};
    FlowSignalHub hub;
    SignalRecorder recorder{hub};
    std::vector<std::string> journal;

    GameObject& Object(const char* name) { return engine.Scenes().ActiveScene().CreateObject(name); }
};

TEST_F(FlowSignalHubTest, GlobalRaiseReachesGlobalListenersAndTargetedRaiseOnlyItsReceiver) {
    SignalDefinition& upgrade = hub.Define("UpgradeSignal");
    GameObject& territory = Object("TerritoryView");
    GameObject& character0 = Object("Character0");
    GameObject& character1 = Object("Character1");
    auto global = hub.ListenGlobal(upgrade, [&](const SignalEvent&) { journal.push_back("global"); });
    auto c0 = hub.ListenAsReceiver(upgrade, character0, [&](const SignalEvent& e) {
        journal.push_back("c0 from " + e.sender->Name());
    });
    auto c1 = hub.ListenAsReceiver(upgrade, character1, [&](const SignalEvent&) { journal.push_back("c1"); });

    // Sender, receiver, then whether global listeners hear it too. With false, neither the global
    // listener nor character1 is told.
    EXPECT_TRUE(upgrade.Raise(&territory, &character0, false));
    EXPECT_EQ(journal, (std::vector<std::string>{"c0 from TerritoryView"}));
    journal.clear();
    EXPECT_TRUE(upgrade.RaiseGlobal());
    EXPECT_EQ(journal, (std::vector<std::string>{"global"}));
    journal.clear();
    // With true, one raise reaches both kinds, the global listener first.
    EXPECT_TRUE(upgrade.Raise(&territory, &character1, true));
    EXPECT_EQ(journal, (std::vector<std::string>{"global", "c1"}));

    // Three raises give three records: the last one counts once although two listeners heard it.
    ASSERT_EQ(recorder.Count("UpgradeSignal"), 3);
    const auto* last = recorder.Last("UpgradeSignal");
    EXPECT_TRUE(last->global);
    EXPECT_EQ(last->senderName, "TerritoryView");
    EXPECT_EQ(last->receiverName, "Character1");
}

TEST_F(FlowSignalHubTest, ArgumentsAreCheckedAgainstTheDefinition) {
    LogCapture capture;
    SignalDefinition& raid =
        hub.Define("RaidSignal", SignalDefinition::Types<GameObject*, bool, int32_t, int64_t, int64_t, int64_t>());
    GameObject& crosshair = Object("Crosshair");
    int64_t payout = 0;
    // Arguments count from 0, so index 3 is the first int64_t, 500 in the accepted raise.
    auto listener = hub.ListenGlobal("RaidSignal", [&](const SignalEvent& e) { payout = *e.Arg<int64_t>(3); });
    EXPECT_TRUE(raid.RaiseGlobal({&crosshair, true, int32_t{2}, int64_t{500}, int64_t{0}, int64_t{500}}));
    EXPECT_EQ(payout, 500);
    EXPECT_FALSE(raid.RaiseGlobal({&crosshair, true, int32_t{2}, 1, int64_t{0}, int64_t{1}}));  // int, not int64
    EXPECT_FALSE(raid.RaiseGlobal({}));
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "FlowGraph: RaidSignal: argument 3"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "FlowGraph: RaidSignal: expects 6 arguments, got 0"), 1);
    EXPECT_EQ(payout, 500);
    // Refused raises reach neither the listener nor the recorder, so one of three tries is
    // counted.
    EXPECT_EQ(recorder.Count("RaidSignal"), 1);

    // A std::any in the definition accepts an argument of another type, here a string, where
    // int64_t above refused an int.
    SignalDefinition& any = hub.Define("Anything", SignalDefinition::Types<std::any>());
    EXPECT_TRUE(any.RaiseGlobal({std::string("combo")}));
}

// A signal's payload as the scenes raise it: one record that names its signal.
struct ShotRecord {
    // Define takes the signal's name from here; the record itself becomes the one argument the
    // signal expects.
    static constexpr std::string_view Name = "ShotSignal";
    bool shielded = false;
    int64_t payout = 0;
};

TEST_F(FlowSignalHubTest, ARecordDefinesItsSignalByNameAndIsReadByField) {
    LogCapture capture;
    SignalDefinition& shot = hub.Define<ShotRecord>();
    EXPECT_EQ(shot.Name(), "ShotSignal");
    EXPECT_EQ(&hub.Define<ShotRecord>(), &shot) << "defined once";
    std::vector<int64_t> payouts;
    // The sign carries the shielded flag: {true, 250} is noted as -250 and {false, 900} as 900. A
    // 0 would mean that the payload was not a ShotRecord.
    auto listener = hub.ListenGlobal(ShotRecord::Name, [&](const SignalEvent& e) {
        if (const auto* record = e.Payload<ShotRecord>())
            payouts.push_back(record->shielded ? -record->payout : record->payout);
        else
            payouts.push_back(0);
    });
    EXPECT_TRUE(shot.RaiseGlobal({ShotRecord{true, 250}}));
    EXPECT_TRUE(shot.RaiseGlobal({ShotRecord{false, 900}}));
    // The old positional form no longer fits the definition: refused and logged, nobody hears it.
    EXPECT_FALSE(shot.RaiseGlobal({true, int64_t{250}}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "FlowGraph: ShotSignal: expects 1 arguments, got 2"), 1);
    EXPECT_EQ(payouts, (std::vector<int64_t>{-250, 900}));
    ASSERT_NE(recorder.Last("ShotSignal")->Payload<ShotRecord>(), nullptr);
    EXPECT_EQ(recorder.Last("ShotSignal")->Payload<ShotRecord>()->payout, 900);
    // Asking for a type other than the one raised gives null, not a conversion.
    EXPECT_EQ(recorder.Last("ShotSignal")->Payload<int64_t>(), nullptr);
}

TEST_F(FlowSignalHubTest, ListeningByNameBeforeTheDefinitionAndRaisingTowardNoReceiver) {
    LogCapture capture;
    int heard = 0;
    // Listening by name makes an undefined entry that the later Define fills in, so this listener
    // hears raises made after it.
    auto early = hub.ListenGlobal("SlotMachineCombo", [&](const SignalEvent&) { ++heard; });
    EXPECT_FALSE(hub.Find("SlotMachineCombo")->IsDefined());
    SignalDefinition& combo = hub.Define("SlotMachineCombo", SignalDefinition::Types<std::string>());
    EXPECT_EQ(hub.Find("SlotMachineCombo"), &combo);
    combo.RaiseGlobal({std::string("three bags")});
    EXPECT_EQ(heard, 1);
    // With no receiver and no global hearing there is nobody to reach, so the raise fails with a
    // warning.
    EXPECT_FALSE(combo.Raise(nullptr, nullptr, false, {std::string("x")}));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "FlowGraph: SlotMachineCombo raised toward no receiver"), 1);
    hub.Define("SlotMachineCombo", SignalDefinition::Types<int>());
    EXPECT_EQ(capture.Count(LogLevel::Warning, "FlowGraph: SlotMachineCombo defined again with other argument types"), 1);
    early.Disconnect();
    combo.RaiseGlobal({std::string("again")});
    EXPECT_EQ(heard, 1);
}

// A flow of the kind content/ will hold: reacts to the back key signal on its own object.
class BackKeyFlow : public Flow {
public:
    // The count is held by reference and must outlive the component.
    BackKeyFlow(FlowSignalHub& hub, int& count) : Flow(hub), _count(count) {}

protected:
    void Awake() override {
        // Hears raises aimed at the flow's own object; the global ones need the second
        // subscription. Each adds one, which makes the 2 expected in the test below.
        OnReceived("BackPressed", [this](const SignalEvent&) { ++_count; });
        OnGlobal("BackPressed", [this](const SignalEvent&) { ++_count; });
    }

private:
    int& _count;
};

TEST_F(FlowSignalHubTest, FlowListensWhileActiveAndStopsWhenDestroyed) {
    int count = 0;
    GameObject& object = Object("Menu");
    object.AddComponent<BackKeyFlow>(hub, count);
    SignalDefinition& back = hub.Define("BackPressed");
    back.Raise(nullptr, &object, false);
    back.RaiseGlobal();
    EXPECT_EQ(count, 2);
    object.SetActive(false);
    back.RaiseGlobal();
    EXPECT_EQ(count, 2);
    // Switched on again first, so that the silence afterwards is due to the destruction and not to
    // the inactive object.
    object.SetActive(true);
    object.Destroy();
    engine.RunFrame(0.1);
    back.RaiseGlobal();
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace Vorn::Platform::FlowGraph
