/*
 * Checks which tracking documents the game sends, in what order and with which fields, from
 * start-up through login and the tutorial to a territory change. A TrackingRun wires the tracking
 * classes together over a recording sender, so a test can fire a signal or call a controller and
 * then read the parsed documents. What must survive a restart lives in the fixture's store, and a
 * second run on the same store plays the next start. The clock is moved by hand and the random
 * number is fixed, which makes timestamps and hashes exact.
 */
#include "controller/IAppsflyerTracking.h"
#include "controller/IRandom.h"
#include "controller/TimeController.h"
#include "controller/TutorialController.h"
#include "controller/tracking/GeneralTrackingData.h"
#include "controller/tracking/ITrackingSender.h"
#include "controller/tracking/KestoTracking.h"
#include "controller/tracking/StartupTrackingController.h"
#include "controller/tracking/TrackingClientFunnelController.h"
#include "controller/tracking/TrackingController.h"
#include "controller/tracking/TrackingTutorialHelper.h"
#include "controller/tracking/events/TerritoryChange.h"
#include "model/TrackingData.h"
#include "model/Tutorial.h"
#include "model/api/Login.h"
#include "platform/ManualClock.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/AllSignals.h"
#include "support/TerritoryTestSupport.h"
#include "utility/VersionUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using namespace Vorn::Controller::Tracking;
using Platform::LogLevel;
namespace S = Vorn::Signals;

class RecordingSender final : public ITrackingSender {
public:
    // Parsing keeps the order of the members, and the field order checks below rely on that. A
    // payload that is not valid JSON would fail here.
    void Send(const std::string& payload) override { documents.push_back(Json::Value::parse(payload)); }
    std::vector<Json::Value> documents;
};

class RecordingAppsflyer final : public Controller::IAppsflyerTracking {
public:
    void Purchase(const std::string&, const std::string&) override {}
    void TutorialComplete() override {}
    // Only the levels are kept, since the other two calls are not checked in these tests.
    void LevelAchieved(int32_t level) override { levels.push_back(level); }
    std::vector<int32_t> levels;
};

class FixedRandom final : public Controller::IRandom {
public:
    // This number forms the tail of the account hash expected below.
    int32_t NextInt() override { return 424242; }
    int32_t NextInt(int32_t min, int32_t) override { return min; }
    double NextDouble() override { return 0.0; }
};

// One run of the tracking classes, made in the order the container makes them, over a store that
// outlives the run (a restart is a new rig on the same store).
struct TrackingRun {
    // Two arguments use the comma operator to do work in the middle of construction: the user id
    // is set before kesto receives the login, and the signals are declared before tracking
    // receives the hub. Members are built in the order they are declared in, not in the order of
    // this list, so both steps depend on the field order below. Without a playerId the documents
    // carry null.
    TrackingRun(Platform::ManualClock& clock, std::optional<std::string> playerId = {})
        : time(clock),
          general(data, clock),
          kesto(sender, (login.SetUserId(playerId), login), appsflyer, time, TrackingEnvironment{7, 8, 9, 10}),
          funnel(kesto, general),
          startup(funnel, data, time, random),
          tutorialController(hub, tutorial, appsflyer),
          helper(tutorialController, tutorial),
          tracking((DeclareAll(hub), hub), kesto, funnel, helper) {}

    // Static because it runs while the object is still under construction; it touches nothing but
    // the hub passed in.
    static void DeclareAll(Platform::Signals::SignalHub& hub) {
        hub.Declare<S::Backend::LoginStart>();
        hub.Declare<S::Backend::Login>();
        hub.Declare<S::Backend::Registered>();
        hub.Declare<S::PushNotificationsStartInitialize>();
        hub.Declare<S::PushNotificationsEndInitialize>();
        hub.Declare<S::PurchaseInitializeStart>();
        hub.Declare<S::PurchasesInitialized>();
        hub.Declare<S::TutorialStarted>();
        hub.Declare<S::TutorialCompleted>();
        hub.Declare<S::TutorialStepSet>();
        hub.Declare<S::SceneTransitioned>();
    }

    // Keeps only the funnel documents, in the order they were sent. Other events such as the login
    // have no gamestate_name, and asking for it would fail.
    std::vector<std::string> StateNames() const {
        std::vector<std::string> names;
        for (const auto& document : sender.documents)
            if (document.at("eventId") == KestoTracking::FunnelEventId) names.push_back(document.at("gamestate_name"));
        return names;
    }

    // The order of these fields matters: later ones hold what they were given of the earlier ones,
    // and destruction runs backwards, so tracking goes first and the hub last.
    Platform::Signals::SignalHub hub;
    Controller::TimeController time;
    FixedRandom random;
    RecordingSender sender;
    RecordingAppsflyer appsflyer;
    Model::TrackingData data;
    Model::Api::Login login;
    GeneralTrackingData general;
    KestoTracking kesto;
    TrackingClientFunnelController funnel;
    StartupTrackingController startup;
    Model::Tutorial tutorial;
    Controller::TutorialController tutorialController;
    TrackingTutorialHelper helper;
    TrackingController tracking;
};

class TrackingTest : public Testing::StoreFixture {
protected:
    // The 250 milliseconds at the end let the tests tell a time in whole seconds from one in
    // milliseconds.
    Platform::ManualClock clock{1'700'000'000'250};
    Platform::LogCapture log;
};

TEST_F(TrackingTest, AFreshInstallSendsTheStartUpStatesFieldByField) {
    TrackingRun run(clock);
    // Time passes between building the run and initialising it, so that the session length has a
    // known value.
    clock.AdvanceMilliseconds(1500);
    run.startup.Initialize();

    const std::vector<std::string> expected{
        "INIT_APP_START", "INIT_ASSETBUNDLES_END", "INIT_ASSETBUNDLES_START", "INIT_AUDIO_END", "INIT_AUDIO_START",
        "INIT_BALANCING_END", "INIT_BALANCING_START", "INIT_CONFIGURATIONS_END", "INIT_CONFIGURATIONS_START",
        "INIT_FEATURE_RESTRICTION_END", "INIT_FEATURE_RESTRICTION_START", "INIT_LOCALIZATION_END",
        "INIT_LOCALIZATION_START", "INIT_NETWORK_SERVICE_END", "INIT_NETWORK_SERVICE_START",
        "INIT_CONNECT_X_CONFIRMED"};
    EXPECT_EQ(run.StateNames(), expected);

    // The time in the hash is 1700000000250, the moment the run was built, although Initialize is
    // called 1500 milliseconds later.
    const std::string hash = "1700000000250424242";  // Unix milliseconds, then the random number
    EXPECT_EQ(store.Get("PlayerStats.accountHash"), "{\"v\":\"" + hash + "\"}");
    // A first start already stores 2, and the first document reports the same number.
    EXPECT_EQ(store.Get("PlayerStats.totalSessionCounts"), R"({"v":2})");
    EXPECT_EQ(store.Get("PlayerStats.wasfromFirstSession"), R"({"v":false})");

    // The document as sent: the record's fields in order, then the common ones.
    const Json::Value first = run.sender.documents.front();
    std::vector<std::string> keys;
    for (const auto& [key, value] : first.items()) keys.push_back(key);
    // The comparison includes the order: the fields up to session_count belong to the funnel
    // record, and those from eventId on are shared with the other events.
    EXPECT_EQ(keys, (std::vector<std::string>{"client_timestamp", "account_hash", "platform_id", "device_id",
                                              "gamestate_name", "gamestate_count_session", "session_length_ms",
                                              "client_version", "session_type_name", "session_count", "eventId",
                                              "gameId", "networkId", "zoneId", "instanceId", "timestamp",
                                              "playerId"}));
    // Whole seconds, cut off and not rounded: 1700000001750 milliseconds become 1700000001. The
    // timestamp member further down keeps the milliseconds.
    EXPECT_EQ(first.at("client_timestamp"), 1700000001);
    EXPECT_EQ(first.at("account_hash"), hash);
    EXPECT_EQ(first.at("platform_id"), 3);
    EXPECT_EQ(first.at("device_id"), 5);
    EXPECT_EQ(first.at("gamestate_count_session"), 1);
    // Exactly the 1500 milliseconds by which the clock was moved after the run was built.
    EXPECT_EQ(first.at("session_length_ms"), 1500);
    EXPECT_EQ(first.at("client_version"), std::to_string(Utility::Version::VersionUtil::BUNDLE_VERSION));
    EXPECT_EQ(first.at("session_type_name"), "FIRST_SESSION");
    EXPECT_EQ(first.at("session_count"), 2);
    EXPECT_EQ(first.at("eventId"), 142);
    EXPECT_EQ(first.at("gameId"), 7);
    EXPECT_EQ(first.at("networkId"), 8);
    EXPECT_EQ(first.at("zoneId"), 9);
    EXPECT_EQ(first.at("instanceId"), 10);
    EXPECT_EQ(first.at("timestamp"), 1700000001750);
    // The run was made without a player id, and the member is still sent, as null.
    EXPECT_TRUE(first.at("playerId").is_null());
    // The counter starts at 1 and grows by one with each state, with no gap over the whole
    // start-up.
    for (size_t i = 0; i < run.sender.documents.size(); ++i)
        EXPECT_EQ(run.sender.documents[i].at("gamestate_count_session"), static_cast<int>(i) + 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Client Funnel: INIT_APP_START (1)"), 1);
    // The number in brackets is the state's count within the session, so the last of the 16
    // start-up states shows 16.
    EXPECT_EQ(log.Count(LogLevel::Info, "Client Funnel: INIT_CONNECT_X_CONFIRMED (16)"), 1);
}

TEST_F(TrackingTest, SessionTypesAcrossStartsAndAnUpdate) {
    // Each call builds a complete run on the shared store and destroys it on return, so
    // consecutive calls act as consecutive starts of one installation.
    auto sessionOfRun = [&] {
        TrackingRun run(clock, "u1");
        run.startup.Initialize();
        const auto& doc = run.sender.documents.front();
        EXPECT_EQ(doc.at("playerId"), "u1");
        return std::make_pair(doc.at("session_type_name").get<std::string>(), doc.at("session_count").get<int>());
    };
    EXPECT_EQ(sessionOfRun(), std::make_pair(std::string("FIRST_SESSION"), 2));
    const auto hash = store.Get("PlayerStats.accountHash");
    EXPECT_EQ(sessionOfRun(), std::make_pair(std::string("REGULAR_SESSION"), 3));
    // The version stored by an older client:
    store.Set("PlayerStats.bundleVersion", R"({"v":3})");
    // A stored version that differs from the current one makes this an update, while the session
    // count simply goes on from 3 to 4.
    EXPECT_EQ(sessionOfRun(), std::make_pair(std::string("FIRST_SESSION_AFTER_UPDATE"), 4));
    // Regular again, because the run before has replaced the old version in the store.
    EXPECT_EQ(sessionOfRun(), std::make_pair(std::string("REGULAR_SESSION"), 5));
    EXPECT_EQ(store.Get("PlayerStats.accountHash"), hash);  // made once per installation
}

TEST_F(TrackingTest, SignalsBecomeFunnelStatesAndEvents) {
    // One signal, or a short series, with the funnel states and the event ids it must lead to. The
    // ids show documents outside the funnel too.
    struct Case {
        std::function<void(Platform::Signals::SignalHub&)> fire;
        std::vector<std::string> states;
        std::vector<int> eventIds;  // every document's id, in order
    };
    // Id 142 marks a funnel state. A successful login adds a document with id 5 and a registration
    // one with id 1, each after its funnel states. A failed login sends nothing at all.
    for (const Case& c : std::vector<Case>{
             {[](auto& h) { h.template Fire<S::Backend::LoginStart>(); }, {"INIT_PLAYER_LOGIN_START"}, {142}},
             {[](auto& h) { h.Fire(S::Backend::Login{true}); }, {"INIT_PLAYER_LOGIN_END"}, {142, 5}},
             {[](auto& h) { h.Fire(S::Backend::Login{false}); }, {}, {}},
             {[](auto& h) { h.template Fire<S::Backend::Registered>(); },
              {"INIT_REGISTRATION", "INIT_PLAYER_LOGIN_START"},
              {142, 142, 1}},
             {[](auto& h) { h.template Fire<S::PushNotificationsStartInitialize>(); }, {"INIT_NOTIFICATIONS_START"}, {142}},
             {[](auto& h) { h.template Fire<S::PushNotificationsEndInitialize>(); }, {"INIT_NOTIFICATIONS_END"}, {142}},
             {[](auto& h) { h.template Fire<S::PurchaseInitializeStart>(); }, {"INIT_PAYMENT_SERVICE_START"}, {142}},
             {[](auto& h) { h.Fire(S::PurchasesInitialized(false)); }, {"INIT_PAYMENT_SERVICE_END"}, {142}},
             {[](auto& h) {
                  // Three transitions, but the game may be reported as joined only once.
                  h.Fire(S::SceneTransitioned(Controller::Scenes::Game, Controller::Scenes::WorldMap));
                  h.Fire(S::SceneTransitioned(Controller::Scenes::WorldMap, Controller::Scenes::Game));
                  h.Fire(S::SceneTransitioned(Controller::Scenes::Attack, Controller::Scenes::Game));
              },
              {"INIT_GAME_JOINED"},
              {142}},
         }) {
        // A new run for each case, so states sent in one case cannot hold back or add to those of
        // the next. The start-up is not initialised, so the documents come from the fired signal
        // alone.
        TrackingRun run(clock);
        c.fire(run.hub);
        EXPECT_EQ(run.StateNames(), c.states);
        std::vector<int> ids;
        for (const auto& d : run.sender.documents) ids.push_back(d.at("eventId"));
        // Compared in sending order, so a login document that overtook its funnel state would fail
        // here.
        EXPECT_EQ(ids, c.eventIds);
    }
    // The login document as sent.
    TrackingRun run(clock, "u7");
    // No run in this test initialises the start-up, which is why account_hash is expected to be
    // null.
    run.hub.Fire(S::Backend::Login{true});
    auto login = run.sender.documents.back();
    // Both sides are compared as dumped text, so the order of the members counts as well. Parsing
    // the expected text first removes its line breaks and spaces.
    EXPECT_EQ(login.dump(), Json::Value::parse(R"({"platform_id":3,"device_id":5,"account_hash":null,
        "advertising_id":null,"player_level":0,"eventId":5,"gameId":7,"networkId":8,"zoneId":9,"instanceId":10,
        "timestamp":1700000000250,"playerId":"u7"})").dump());
}

TEST_F(TrackingTest, TutorialStepsAreNamedByTheirTwoDigitStep) {
    TrackingRun run(clock);
    // The first and last steps send two states each: step 1 its own and then TUTORIAL_START, step
    // 30 its own and then TUTORIAL_END. That is why five calls give seven names.
    run.tutorialController.SetStep(1);
    run.tutorialController.SetStep(5);
    run.tutorialController.SetStep(19);
    run.tutorialController.SetStep(25);
    run.tutorialController.SetStep(30);
    EXPECT_EQ(run.StateNames(), (std::vector<std::string>{"01_UPGRADE_DIALOG_OPENED", "TUTORIAL_START",
                                                          "05_SPIN_1_COMPLETED", "19_PLAYER_ATTACK_CONFIRMED",
                                                          "25_RAID_TRAGET_CONFIRMED", "30_SPIN_18_COMPLETED",
                                                          "TUTORIAL_END"}));
    // Emptied so that the check at the end covers only the steps that have no state.
    run.sender.documents.clear();
    // The values just outside the range from 1 to 30, and a negative one. Each logs one error that
    // names the step and sends no document.
    for (int step : {0, 31, -1}) {
        run.tutorialController.SetStep(step);
        EXPECT_EQ(log.Count(LogLevel::Error,
                            "No corresponding tutorial tracking state for tutorial step " + std::to_string(step) + "!"),
                  1);
    }
    EXPECT_TRUE(run.sender.documents.empty());
}

TEST_F(TrackingTest, ATerritoryChangeReportsTheLevelToAppsflyerFirst) {
    TrackingRun run(clock);
    // The 7 stars in total are the sum of the five single counts: 1 + 2 + 3 + 1 + 0.
    Events::TerritoryChange change{4, Events::ActionType::Upgrade, 7, 1, 2, 3, 1, 0};
    run.kesto.TerritoryChange(change);
    // The same change is reported twice on purpose: the level is passed on both times, with no
    // check for a repeat.
    run.kesto.TerritoryChange(change);
    EXPECT_EQ(run.appsflyer.levels, (std::vector<int32_t>{4, 4}));
    // The action is written as a number, with Upgrade as 0, and the common fields follow the
    // event's own.
    EXPECT_EQ(run.sender.documents.back().dump(),
              R"({"territoryId":4,"actionType":0,"stars":7,"c1Stars":1,"c2Stars":2,"c3Stars":3,"c4Stars":1,"c5Stars":0,)"
              R"("eventId":1220,"gameId":7,"networkId":8,"zoneId":9,"instanceId":10,"timestamp":1700000000250,"playerId":null})");
}

}  // namespace
