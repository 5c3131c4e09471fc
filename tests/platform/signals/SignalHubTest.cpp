/*
 * Checks how a hub delivers typed signals to its subscribers within the Fire call itself. A
 * subscription lives as long as its Connection, so the tests keep connections in named variables
 * and end them by Disconnect, by destruction or with the hub. A scene hub built on an app hub
 * keeps the signals it declares itself and passes the others to the app hub. Warnings and errors
 * are read back from captured log lines.
 */
#include "platform/signals/SignalHub.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::Signals::Connection;
using Vorn::Platform::Signals::SignalHub;
using Vorn::Platform::Signals::Subscribers;

// SignalName is the text that appears in the log lines checked below. Difference defaults to 0,
// the value handlers see when the signal is fired without a payload.
struct Changed {
    static constexpr std::string_view SignalName = "Changed";
    int Difference = 0;
};
struct Quiet {
    static constexpr std::string_view SignalName = "Quiet";
};
struct SceneOnly {
    static constexpr std::string_view SignalName = "SceneOnly";
    int kind = 0;
};

TEST(SignalHubTest, DeliversSynchronouslyInSubscriptionOrderWithPayloadOrNone) {
    SignalHub hub;
    hub.Declare<Changed>();
    std::vector<std::string> calls;
    auto a = hub.Subscribe<Changed>([&](const Changed& c) { calls.push_back("a" + std::to_string(c.Difference)); });
    // A handler without a parameter is called all the same and takes its turn between the other
    // two.
    auto b = hub.Subscribe<Changed>([&] { calls.push_back("b"); });
    auto c = hub.Subscribe<Changed>([&](const Changed& c) { calls.push_back("c" + std::to_string(c.Difference)); });
    hub.Fire(Changed{-5});
    // Fires a default-built Changed, so the handlers with a parameter record "a0" and "c0".
    hub.Fire<Changed>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a-5", "b", "c-5", "a0", "b", "c0"}));
}

TEST(SignalHubTest, HandlerRemovedDuringDeliveryIsNotCalledAgain) {
    SignalHub hub;
    hub.Declare<Changed>();
    int first = 0, second = 0, third = 0;
    // Declared ahead of their handlers because the lambdas capture them by reference and
    // disconnect through them.
    Connection self, other;
    self = hub.Subscribe<Changed>([&] {
        ++first;
        // The handler ends its own subscription while it is running, so the second fire leaves
        // first at 1.
        self.Disconnect();  // react only once
    });
    auto middle = hub.Subscribe<Changed>([&] {
        ++second;
        // The third handler has not had its turn when this runs. It must be skipped in the
        // delivery already under way, so third stays 0. In the second fire the call is repeated on
        // an ended connection and does nothing.
        other.Disconnect();  // removes a later handler of this same delivery
    });
    other = hub.Subscribe<Changed>([&] { ++third; });
    // A handler subscribed during a delivery waits for the next fire.
    Connection late;
    int lateCalls = 0;
    auto subscriber = hub.Subscribe<Changed>([&] {
        // The check keeps the second fire from subscribing once more. The first fire makes the
        // subscription and the second reaches it, so lateCalls goes from 0 to 1.
        if (!late.Connected()) late = hub.Subscribe<Changed>([&] { ++lateCalls; });
    });
    hub.Fire<Changed>();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(lateCalls, 0);
    hub.Fire<Changed>();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(lateCalls, 1);
}

TEST(SignalHubTest, NestedFireRunsToItsEndBeforeTheOuterDeliveryGoesOn) {
    SignalHub hub;
    hub.Declare<Changed>();
    hub.Declare<Quiet>(Subscribers::Optional);
    std::vector<std::string> calls;
    auto a = hub.Subscribe<Changed>([&] {
        calls.push_back("changed 1");
        // Quiet is delivered in full inside this call, which is why "quiet" stands before "changed
        // 2".
        hub.Fire<Quiet>();
    });
    auto b = hub.Subscribe<Changed>([&] { calls.push_back("changed 2"); });
    auto q = hub.Subscribe<Quiet>([&] { calls.push_back("quiet"); });
    hub.Fire<Changed>();
    EXPECT_EQ(calls, (std::vector<std::string>{"changed 1", "quiet", "changed 2"}));
}

TEST(SignalHubTest, WarnsOnlyForAnUnheardRequiredSignal) {
    LogCapture log;
    SignalHub hub;
    hub.Declare<Changed>();
    // Optional marks a signal that may go unheard, so firing it leaves the log empty.
    hub.Declare<Quiet>(Subscribers::Optional);
    hub.Fire<Quiet>();
    EXPECT_TRUE(log.Lines().empty());
    hub.Fire<Changed>();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Signal Changed was fired without subscribers"), 1);
    // This signal was not declared on the hub, which is logged as an error and not as a warning.
    // Firing it still returns normally.
    hub.Fire<SceneOnly>();
    EXPECT_EQ(log.Count(LogLevel::Error, "Signal SceneOnly was fired but is not declared"), 1);
}

TEST(SignalHubTest, SceneHubKeepsItsOwnSignalsAndForwardsTheRest) {
    SignalHub app;
    app.Declare<Changed>();
    app.Declare<SceneOnly>(Subscribers::Optional);  // declared app-wide and again in the scene
    int appHeard = 0, sceneHeardChanged = 0, sceneHeardOwn = 0, appHeardScene = 0;
    auto appChanged = app.Subscribe<Changed>([&] { ++appHeard; });
    auto appScene = app.Subscribe<SceneOnly>([&] { ++appHeardScene; });
    Connection outlivesTheScene;  // destroyed after the scene hub: must not touch it
    {
        SignalHub scene(app);
        // Declaring the signal here makes it the scene's own, although the app hub has one of the
        // same type. Without this line it would be forwarded like Changed.
        scene.Declare<SceneOnly>();
        auto own = scene.Subscribe<SceneOnly>([&] { ++sceneHeardOwn; });
        // A discarded connection ends its subscription at once.
        (void)scene.Subscribe<Changed>([&] { ++sceneHeardChanged; });
        // The scene has not declared Changed, so this subscription hears the app's signal, whether
        // the app or the scene fires it.
        outlivesTheScene = scene.Subscribe<Changed>([&] { ++sceneHeardChanged; });

        scene.Fire<SceneOnly>();
        EXPECT_EQ(sceneHeardOwn, 1);
        EXPECT_EQ(appHeardScene, 0);
        // The separation holds in the other direction too: the app's SceneOnly does not reach the
        // scene's handler.
        app.Fire<SceneOnly>();
        EXPECT_EQ(sceneHeardOwn, 1);
        EXPECT_EQ(appHeardScene, 1);

        app.Fire<Changed>();
        EXPECT_EQ(appHeard, 1);
        // One call and not two, because the discarded subscription above has already ended.
        EXPECT_EQ(sceneHeardChanged, 1);
        scene.Fire<Changed>();
        EXPECT_EQ(appHeard, 2);
        EXPECT_EQ(sceneHeardChanged, 2);
    }
    // The scene is gone, so only the app's own handler is reached: appHeard goes to 3 and the
    // scene's count stays at 2.
    app.Fire<Changed>();
    EXPECT_EQ(appHeard, 3);
    EXPECT_EQ(sceneHeardChanged, 2);
    EXPECT_FALSE(outlivesTheScene.Connected());
}

TEST(SignalHubTest, SceneSubscriptionsEndWithTheSceneHubEvenWhenNotDisconnected) {
    SignalHub app;
    app.Declare<Changed>();
    int heard = 0;
    // Holds the connection beyond the scene, so nothing but the end of the scene hub can end the
    // subscription.
    std::vector<Connection> leaked;
    {
        SignalHub scene(app);
        leaked.push_back(scene.Subscribe<Changed>([&] { ++heard; }));
    }
    LogCapture log;
    app.Fire<Changed>();
    EXPECT_EQ(heard, 0);
    // The app hub must see no subscribers left. A dead entry still in its list would suppress this
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Signal Changed was fired without subscribers"), 1);
    leaked.clear();  // disconnecting after the scene ended is harmless
}

}  // namespace
