#include "controller/LocalNotifications.h"
#include "controller/notifications/EditorNotifications.h"
#include "controller/notifications/LocalNotificationsAndroid.h"
#include "controller/notifications/PushNotificationsAndroid.h"
#include "controller/SpinController.h"
#include "model/IEnergy.h"
#include "model/PushToken.h"
#include "platform/log/Log.h"
#include "platform/services/notifications/LocalNotificationService.h"
#include "platform/services/push/PushPlugin.h"
#include "platform/signals/SignalHub.h"
#include "signals/AppFocus.h"
#include "signals/PushNotificationsEndInitialize.h"
#include "signals/PushNotificationsStartInitialize.h"
#include "signals/PushTokenFetched.h"
#include "support/AppFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using Platform::Services::LocalNotificationService;

class LocalNotificationsTest : public Testing::AppFixture {
protected:
    // Turns each reminder into one line so that a test can compare the whole list at once. The
    // fire time is shown in whole seconds from the fixture's clock, and a missing badge appears as
    // -1.
    std::vector<std::string> Scheduled() {
        std::vector<std::string> texts;
        for (const auto& n : Get<LocalNotificationService>().Scheduled())
            texts.push_back(fmt::format("{} | {} | {}s | {}", n.Title, n.Text,
                                        (n.FireTimeMilliseconds - clock.NowMilliseconds()) / 1000, n.Badge.value_or(-1)));
        return texts;
    }
};

TEST_F(LocalNotificationsTest, LeavingSchedulesByEnergyAndComingBackClearsAll) {
    Start();
    auto& hub = Get<Platform::Signals::SignalHub>();
    auto& energy = Get<Model::IEnergy>();
    auto& spins = Get<Controller::SpinController>();
    // With full energy there is nothing to wait for, so only the general reminder after 86400
    // seconds, one day, is scheduled.
    energy.SetCurrentEnergy(energy.DefaultEnergyMaxAmount());
    hub.Fire(Signals::AppFocus{false});
    EXPECT_EQ(Scheduled(), std::vector<std::string>{"Come back, Boss! | You've been online for some time! | 86400s | 1"});

    energy.SetCurrentEnergy(energy.DefaultEnergyMaxAmount() - 1);
    // Focus is lost twice with no return in between. Two entries and not three are expected, so
    // scheduling replaces the earlier reminders.
    hub.Fire(Signals::AppFocus{false});
    // The expected delay comes from the spin controller, the source of the regeneration time, and
    // is cut to whole seconds just as Scheduled() does.
    const auto regen = std::chrono::duration_cast<std::chrono::seconds>(spins.TimeUntilPassiveRegen()).count();
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{
                               fmt::format("Come back, Boss! | You got new Energy! | {}s | 1", regen),
                               "Come back, Boss! | You've been online for some time! | 86400s | 1"}));

    hub.Fire(Signals::AppFocus{true});
    EXPECT_TRUE(Scheduled().empty());
    const auto& channels = Get<LocalNotificationService>().Channels();
    // Leaving twice must not register the channel twice; the check also guards the index used
    // below.
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].Id, "channel_id");
    EXPECT_EQ(channels[0].Name, "Default Channel");
    EXPECT_EQ(channels[0].Importance, 4);
}

TEST(EditorNotificationsTest, SchedulingOnlyLogs) {
    Platform::LogCapture log;
    Controller::Notifications::EditorNotifications editor;
    editor.Schedule("Come back, Boss!", "x", std::chrono::milliseconds(90000), 1);
    editor.RequestPermission();
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "notification scheduled: 'Come back, Boss!' in 00:01:30"), 1);
    using Controller::Notifications::EditorNotifications;
    // The day part appears once a full day is reached, and milliseconds only when they are not
    // zero: 61001 ms is one minute, one second and 001.
    EXPECT_EQ(EditorNotifications::TimeSpanText(std::chrono::hours(24)), "1.00:00:00");
    EXPECT_EQ(EditorNotifications::TimeSpanText(std::chrono::milliseconds(61001)), "00:01:01.001");
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "permission requested"), 1);
}

class PushNotificationsTest : public Testing::AppFixture {
protected:
    // Call this after Start(), as it needs the app's signal hub, and before the first Frame(), or
    // the start-up signals would pass unrecorded.
    void Record() {
        auto& hub = Get<Platform::Signals::SignalHub>();
        connections.push_back(hub.Subscribe<Signals::PushTokenFetched>([this] { events.push_back("fetched"); }));
        connections.push_back(
            hub.Subscribe<Signals::PushNotificationsEndInitialize>([this] { events.push_back("end"); }));
    }
    std::vector<Platform::Signals::Connection> connections;
    std::vector<std::string> events;
};

TEST_F(PushNotificationsTest, ATokenIsStoredAndAnnouncedOnce) {
    // The plugin's answer is set before the app starts, since start-up is what asks for the token.
    devices.Push.Settings().Answer = Platform::Services::PushPlugin::Outcome::Kind::Token;
    Start();
    Record();
    EXPECT_FALSE(Get<Model::PushToken>().TokenFetched());
    Frame();
    Frame();
    // The token is announced before the end signal, so listeners to the end can already read it.
    EXPECT_EQ(events, (std::vector<std::string>{"fetched", "end"}));
    EXPECT_EQ(Get<Model::PushToken>().Token(), "push-token-0");
    devices.Push.ChangeToken("later");  // rotated in the same run: kept by the bridge only
    Frame();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(Get<Model::PushToken>().Token(), "push-token-0");
    // The restart shows what was stored: the first token returns, not the later one.
    Restart();
    EXPECT_EQ(Get<Model::PushToken>().Token(), "push-token-0");
}

TEST_F(PushNotificationsTest, APluginErrorEndsWithoutAToken) {
    // A token from an earlier run is put into the store before Start(), to see whether an error
    // wipes it.
    store.Set("pushToken", R"({"v":"from-an-earlier-run"})");
    devices.Push.Settings().Answer = Platform::Services::PushPlugin::Outcome::Kind::Error;
    Start();
    Record();
    Frame();
    Frame();
    // Start-up still reports its end after an error, so code waiting for it can go on, but no
    // token is announced.
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    // TokenFetched() is true here although no fetched signal was sent, so it does not prove that
    // this run received a token.
    EXPECT_TRUE(Get<Model::PushToken>().TokenFetched());
    EXPECT_EQ(Get<Model::PushToken>().Token(), "from-an-earlier-run");
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "FirebaseAndroid error: SERVICE_NOT_AVAILABLE"), 1);
}

}  // namespace
