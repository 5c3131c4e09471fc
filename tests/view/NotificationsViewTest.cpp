#include "view/NotificationsView.h"

#include "controller/backend/IInboxMsgController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "platform/signals/SignalHub.h"
#include "signals/NewNotificationAvailable.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;

// An inbox reduced to two counters. The event callbacks do nothing, because the test sets the
// number of waiting messages directly.
class QueueOfMessages final : public Controller::Backend::IInboxMsgController {
public:
    void OnAttack(const Model::AttackEvent&, const Model::Api::FriendData&, int64_t) override {}
    void OnInviteAccepted(const Model::Api::FriendData&) override {}
    void OnTerritoryViewed(const Model::Api::FriendData&) override {}
    // Takes one message off the queue but never goes below zero, while every call is counted, even
    // on an empty queue.
    void TriggerNext() override {
        if (waiting > 0) --waiting;
        ++triggered;
    }
    bool IsEmpty() const override { return waiting == 0; }
    int waiting = 0;
    int triggered = 0;
};

TEST(NotificationsViewTest, NewMessagesRaiseTheSignalAndTheNextOneIsShownOnRequest) {
    Platform::Engine::HeadlessBackend backend{64, 64};
    Platform::Engine::Engine engine{backend};
    Platform::FlowGraph::FlowSignalHub flowSignals;
    Platform::FlowGraph::SignalRecorder recorder{flowSignals};
    Platform::Signals::SignalHub hub;
    // The signal is declared before Init is given the hub and before anything fires it.
    hub.Declare<Signals::NewNotificationAvailable>();
    QueueOfMessages messages;
    auto& view = engine.Scenes().PersistentScene().CreateObject("Badge").AddComponent<View::NotificationsView>();
    view.Init(hub, messages);

    // Without its editor field nothing is raised.
    hub.Fire<Signals::NewNotificationAvailable>();
    EXPECT_EQ(recorder.Count("MessagesWaiting"), 0);
    view.ChangeSignal = &flowSignals.Define("MessagesWaiting");
    messages.waiting = 1;
    hub.Fire<Signals::NewNotificationAvailable>();
    EXPECT_EQ(recorder.Count("MessagesWaiting"), 1);
    // PendingMessages mirrors the controller: one message waits, so IsEmpty is false.
    EXPECT_TRUE(view.PendingMessages());
    view.TriggerNextMessage();
    EXPECT_EQ(messages.triggered, 1);
    // The single message was taken by the request above, so the queue is empty again.
    EXPECT_FALSE(view.PendingMessages());
}

}  // namespace
