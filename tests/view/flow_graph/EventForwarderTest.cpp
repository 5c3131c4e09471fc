/*
 * Tests that an EventForwarder raises its signal from the object it sits on toward its target, and
 * also globally when asked to. Two listeners, one global and one bound to the target, write what
 * they receive into `heard`, so a test can compare who was reached and in which order.
 */
#include "view/flow_graph/EventForwarder.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Engine::GameObject;
using Platform::FlowGraph::SignalEvent;
using View::FlowGraph::EventForwarder;

class EventForwarderTest : public ::testing::Test {
protected:
    EventForwarderTest() {
        auto& scene = engine.Scenes().PersistentScene();
        sender = &scene.CreateObject("Coins");
        target = &scene.CreateObject("Burst");
        forwarder = &sender->AddComponent<EventForwarder>();
        forwarder->Signal = &flowSignals.Define("PlayBurst");
        forwarder->Target = target;
        globalListener = flowSignals.ListenGlobal("PlayBurst", [this](const SignalEvent& e) { Note("global", e); });
        targetListener =
            flowSignals.ListenAsReceiver("PlayBurst", *target, [this](const SignalEvent& e) { Note("target", e); });
    }
    // Writes an entry as listener:sender>receiver, with "-" for a missing object and "+args" when
    // arguments came along. A raise from Coins to Burst heard by the target becomes
    // "target:Coins>Burst".
    void Note(const char* who, const SignalEvent& e) {
        heard.push_back(std::string(who) + ":" + (e.sender ? e.sender->Name() : "-") + ">" +
                        (e.receiver ? e.receiver->Name() : "-") + (e.args.empty() ? "" : "+args"));
    }

    Platform::LogCapture log;
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    Platform::FlowGraph::FlowSignalHub flowSignals;
    GameObject* sender = nullptr;
    GameObject* target = nullptr;
    EventForwarder* forwarder = nullptr;
    // Both subscriptions are declared after the hub, so they are released before it is destroyed.
    Platform::Engine::EventSubscription globalListener;
    Platform::Engine::EventSubscription targetListener;
    std::vector<std::string> heard;
};

TEST_F(EventForwarderTest, RaisesFromItsObjectTowardTheTargetAndGloballyWhenSet) {
    struct Case {
        bool global;
        std::vector<std::string> heard;
    };
    // With Global set the target is still reached, and the global listener hears the signal first.
    const Case cases[] = {
        {false, {"target:Coins>Burst"}},
        {true, {"global:Coins>Burst", "target:Coins>Burst"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.global);
        heard.clear();
        forwarder->Global = c.global;
        forwarder->OnFunction();
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(EventForwarderTest, WithoutASignalOrWithTheTargetGoneNothingReachesTheTarget) {
    target->Destroy();
    // The global listener stays subscribed, so Global must be off for `heard` to remain empty
    // while the signal is still raised without a receiver.
    forwarder->Global = false;
    forwarder->OnFunction();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.Contains("PlayBurst raised toward no receiver"));

    // A null signal ends in a warning that names the sending object, and neither listener is
    // called.
    forwarder->Signal = nullptr;
    forwarder->OnFunction();
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "EventForwarder on Coins has no signal"), 1);
}

}  // namespace
