/*
 * Checks how the local game state and its copy at the backend are kept in step by a revision
 * number: a fetched copy replaces the local state only if its revision is higher, and each local
 * change sends a save with the next revision. StartWithCopy prepares the tests by registering a
 * player, swapping the stored documents and starting again, so that the login fetches them. Tests
 * then read the local models or count and parse the PUT requests. Those that loop stop the
 * application and empty the store after each round, because StartWithCopy relies on a fresh
 * registration that leaves the local revision at 1.
 */
#include "controller/backend/UserDataController.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/ICoinController.h"
#include "controller/ILevelController.h"
#include "controller/LoginRewardController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "controller/StealSpinController.h"
#include "controller/TutorialController.h"
#include "controller/backend/LoginController.h"
#include "controller/backend/PrivateData.h"
#include "controller/backend/PublicData.h"
#include "controller/backend/UserDataBridge.h"
#include "model/ICharacters.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/Revenge.h"
#include "signals/CoinAmountChanged.h"
#include "signals/EnergyAmountChanged.h"
#include "signals/MaxShieldsAmountChanged.h"
#include "signals/RevengeAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"
#include "signals/SpinsStolen.h"
#include "signals/TerritoryUpdate.h"
#include "signals/TutorialStepSet.h"
#include "signals/backend/DataChanged.h"
#include "support/OnlineAppFixture.h"

#include <gtest/gtest.h>

namespace Vorn::Controller::Backend {
namespace {

// The values differ from those of a new player, who has level 0, so a test can tell whether the
// copy was applied. They also lie within the accepted limits: five characters, levels up to 5 and
// no negative amounts.
PublicData SomePublic() {
    PublicData data;
    data.Stars = 33;
    data.Level = 1;
    data.Coins = 987654;
    data.Spins = 42;
    data.Shields = 1;
    data.Characters.States = {{3, false}, {5, false}, {1, true}, {0, false}, {2, false}};
    return data;
}

// Only the revision is a parameter, since it decides whether the copy wins. The other values
// differ from the local defaults, among them the revenge amount, so that a member left unapplied
// can be noticed.
PrivateData SomePrivate(int32_t revision) {
    PrivateData data;
    data.Revision = revision;
    data.TutorialStep = 30;
    data.RevengeAmount = 77;
    data.LoginRewardGiven = true;
    data.Name = "Someone";
    data.StealSpinEntries = {{"fb-friend", 1'700'000'100.5}};
    return data;
}

class UserDataControllerTest : public Testing::OnlineAppFixture {
protected:
    // A registered player (revision 1 on both sides) starts the application again; the backend
    // holds the given documents by then.
    void StartWithCopy(const std::string& privateData, const std::string& publicData) {
        Start();
        Get<LoginController>().Login();
        ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
        // The registration's own save must have arrived before the documents are swapped, or it
        // could overwrite them.
        ASSERT_TRUE(Settle());
        // Asked from the controller rather than fixed, because the looping tests register
        // repeatedly against the same backend. Tests also use it later to read or replace the
        // stored documents.
        uid = Get<LoginController>().GetUserId();
        backend.SetDocuments(uid, privateData, publicData);
        Restart();
        // Drops the registration and its save, so Saves() counts only what the second start sends.
        backend.Server().ClearRequests();
        log.Clear();
        Get<LoginController>().Login();
        ASSERT_TRUE(RunUntil([this] { return LoginEnded(); }));
        ASSERT_TRUE(Settle());
        // This holds for refused copies too: ignoring a copy does not make the login fail.
        ASSERT_TRUE(HasEvent("Login:true"));
    }

    std::string uid;

    // The revision is read through the concrete bridge. A cast of a reference throws std::bad_cast
    // if another implementation is bound, so the test fails instead of reading something wrong.
    int32_t LocalRevision() { return dynamic_cast<UserDataBridge&>(Get<IUserDataBridge>()).Revision(); }
    int Saves() const {
        int saves = 0;
        // Adds the comparison as 0 or 1; fetches and logins add nothing.
        for (const auto& route : Routes()) saves += route == "PUT /user/get";
        return saves;
    }
    // Lists the revisions in the order the requests arrived, which need not be the order in which
    // they were built. The private document is a string within the body and is parsed separately.
    std::vector<int32_t> SavedRevisions() const {
        std::vector<int32_t> revisions;
        for (const auto& request : backend.Server().Requests()) {
            if (request.method != "PUT") continue;
            auto body = Json::Value::parse(request.body);
            revisions.push_back(Json::Value::parse(body["privateData"].get<std::string>())["Revision"].get<int32_t>());
        }
        return revisions;
    }
};

TEST_F(UserDataControllerTest, EveryChangeAfterTheLoginSendsOneSaveWithTheNextRevision) {
    StartWithCopy(Json::Dump(SomePrivate(1)), Json::Dump(SomePublic()));
    EXPECT_EQ(Saves(), 0) << "the fetched copy of the same revision is not applied and sends nothing";
    // Ten changes in a row are not merged: starting from revision 1, they must produce ten saves
    // numbered 2 to 11.
    for (int i = 0; i < 10; ++i) Get<ICoinController>().Gain(10);
    ASSERT_TRUE(Settle());
    // Saves may overtake one another on the network; their revisions tell the order they were built.
    auto revisions = SavedRevisions();
    std::sort(revisions.begin(), revisions.end());
    EXPECT_EQ(revisions, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(LocalRevision(), 11);

}

TEST_F(UserDataControllerTest, EachOfTheSevenSignalsSendsASave) {
    StartWithCopy(Json::Dump(SomePrivate(1)), Json::Dump(SomePublic()));
    auto& hub = Get<Platform::Signals::SignalHub>();
    // The signals are fired by hand with no change of data behind them, so it is the signal that
    // causes the save and not a difference between documents.
    hub.Fire<Signals::Backend::DataChanged>();
    hub.Fire(Signals::TerritoryUpdate{2, false});
    hub.Fire<Signals::EnergyAmountChanged>();
    hub.Fire<Signals::CoinAmountChanged>();
    hub.Fire<Signals::RevengeAmountChanged>();
    hub.Fire<Signals::ShieldsAmountChanged>();
    hub.Fire<Signals::SpinsStolen>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saves(), 7);
    // The requests are not cleared here, so a save from either of these two signals would raise
    // the count above 7.
    hub.Fire<Signals::MaxShieldsAmountChanged>();
    hub.Fire<Signals::TutorialStepSet>();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saves(), 7) << "other signals send nothing";
}

TEST_F(UserDataControllerTest, AFetchedCopyIsAppliedOnlyWhenItsRevisionIsHigher) {
    struct Case {
        int32_t revision;
        bool applied;
    };
    // The local revision is 1, so the cases are a lower one, an equal one, the next one and one
    // far ahead. Equal does not win, and a gap is no obstacle.
    for (const auto& c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{500, true}}) {
        SCOPED_TRACE(c.revision);
        StartWithCopy(Json::Dump(SomePrivate(c.revision)), Json::Dump(SomePublic()));
        // The line gives the fetched revision and then the local one, such as "Set: 500 / 1".
        EXPECT_EQ(log.Count(Platform::LogLevel::Info, fmt::format("Set: {} / 1", c.revision)), 1);
        EXPECT_EQ(LocalRevision(), c.applied ? c.revision : 1);
        EXPECT_EQ(Get<ILevelController>().GetCurrent(), c.applied ? 1 : 0);
        // Compares two truth values, so it also fails if the coins of a copy that lost turn up
        // locally.
        EXPECT_EQ(Get<ICoinController>().Amount() == 987654, c.applied);
        if (c.applied) {
            EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), 42);
            EXPECT_EQ(Get<Model::IShields>().Amount(), 1);
            // The index is the position in States: the third entry of SomePublic is {1, true} and
            // the second {5, false}.
            EXPECT_EQ(Get<Model::ICharacters>().GetState(2), (Model::CharacterState{1, true}));
            EXPECT_EQ(Get<Model::ICharacters>().GetState(1), (Model::CharacterState{5, false}));
            EXPECT_EQ(Get<TutorialController>().Step(), 30);
            EXPECT_TRUE(Get<LoginRewardController>().GetRewardGiven());
            EXPECT_EQ(Get<Model::Revenge>().Amount(), Model::Revenge::DefaultAmount) << "revenge is not applied";
        }
        // Setting coins, spins and shields touches values whose signals normally save. One such
        // save after applying revision 2 would also move the local revision to 3.
        EXPECT_EQ(Saves(), 0) << "nothing is saved while a copy is applied";
        Stop();
        // Without an empty store the next round would keep the old player and revision: after the
        // case of revision 2, the last one would log "Set: 500 / 2" instead of "/ 1".
        store = {};
        backend.Server().ClearRequests();
    }
}

// Revision 9 beats the local 1, so only the check can hold these copies back. Each case breaks a
// single member or document and leaves the other document valid, which shows that one bad value
// discards both.
TEST_F(UserDataControllerTest, ACopyThatFailsACheckIsIgnoredWhole) {
    const std::string good = Json::Dump(SomePublic());
    // Parses the valid text anew on each call, so a change made for one case does not reach the
    // next.
    auto publicWith = [&](const std::function<void(Json::Value&)>& change) {
        auto json = Json::Value::parse(good);
        change(json);
        return json.dump();
    };
    auto privateWith = [&](const std::function<void(Json::Value&)>& change) {
        auto json = Json::Value(SomePrivate(9));
        change(json);
        return json.dump();
    };
    struct Case {
        const char* name;
        std::string privateData;
        std::string publicData;
    };
    const std::string privateGood = Json::Dump(SomePrivate(9));
    // Several cases sit just past a limit: character level 6 is refused while SomePublic uses 5,
    // and erasing one entry leaves four characters of five. 5'000'000'000 exceeds the 32-bit
    // maximum of 2'147'483'647, and 1e30 exceeds the 64-bit one of about 9.2e18.
    const Case cases[] = {
        {"level past the table", privateGood, publicWith([](Json::Value& j) { j["Level"] = 10; })},
        {"negative level", privateGood, publicWith([](Json::Value& j) { j["Level"] = -1; })},
        {"four characters", privateGood, publicWith([](Json::Value& j) { j["Characters"]["States"].erase(0); })},
        {"no characters", privateGood, publicWith([](Json::Value& j) { j.erase("Characters"); })},
        {"character level 6", privateGood, publicWith([](Json::Value& j) { j["Characters"]["States"][3]["Level"] = 6; })},
        {"character level -1", privateGood, publicWith([](Json::Value& j) { j["Characters"]["States"][3]["Level"] = -1; })},
        {"negative coins", privateGood, publicWith([](Json::Value& j) { j["Coins"] = -5; })},
        {"negative spins", privateGood, publicWith([](Json::Value& j) { j["Spins"] = -1; })},
        {"negative shields", privateGood, publicWith([](Json::Value& j) { j["Shields"] = -2; })},
        {"coins as text", privateGood, publicWith([](Json::Value& j) { j["Coins"] = "lots"; })},
        {"coins past 64 bits", privateGood, publicWith([](Json::Value& j) { j["Coins"] = 1e30; })},
        {"spins past 32 bits", privateGood, publicWith([](Json::Value& j) { j["Spins"] = 5'000'000'000LL; })},
        {"public not JSON", privateGood, "{\"Level\":"},
        {"steal-spin entry without id", privateWith([](Json::Value& j) { j["StealSpinEntries"][0]["ID"] = ""; }), good},
        {"steal-spin time as text", privateWith([](Json::Value& j) { j["StealSpinEntries"][0]["LastTime"] = "now"; }), good},
        {"name a number", privateWith([](Json::Value& j) { j["Name"] = 3; }), good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWithCopy(c.privateData, c.publicData);
        EXPECT_EQ(LocalRevision(), 1);
        EXPECT_EQ(Get<ILevelController>().GetCurrent(), 0);
        EXPECT_NE(Get<ICoinController>().Amount(), 987654);
        // The step comes from the private document, so this also catches a half-applied copy when
        // only the public one is bad.
        EXPECT_EQ(Get<TutorialController>().Step(), 0);
        // The message names revision 9 even where the private document itself is refused, so the
        // revision is readable apart from the full check.
        EXPECT_EQ(log.CountContaining(Platform::LogLevel::Warning, "Set: the fetched copy of revision 9 is ignored"), 1);
        Stop();
        store = {};
    }
}

TEST_F(UserDataControllerTest, RestoredShieldsStayShieldsAtTheAppliedLevel) {
    struct Case {
        int32_t level;
        int32_t shields;
    };
    // Level 0 is what a new player has and level 3 is not, so the shields are checked both with
    // and without a change of level.
    for (const auto& c : {Case{0, 2}, Case{3, 3}}) {
        SCOPED_TRACE(c.level);
        auto publicData = SomePublic();
        publicData.Level = c.level;
        publicData.Shields = c.shields;
        publicData.Spins = 20;
        StartWithCopy(Json::Dump(SomePrivate(5)), Json::Dump(publicData));
        EXPECT_EQ(Get<Model::IShields>().Amount(), c.shields);
        // The copy holds exactly 20 spins, so a shield converted to energy would show as a higher
        // number.
        EXPECT_EQ(Get<Model::IEnergy>().CurrentEnergy(), 20) << "no shield turned into energy";
        Stop();
        store = {};
    }
}

TEST_F(UserDataControllerTest, FirstFetchSubscribesOnceAndAResetLetsAnyStoredCopyWin) {
    StartWithCopy(Json::Dump(SomePrivate(1)), Json::Dump(SomePublic()));
    auto& controller = Get<UserDataController>();
    // Repeated calls must not add subscriptions: with a second one, the single Gain below would
    // send two saves.
    controller.FirstFetch();
    controller.FirstFetch();
    ASSERT_TRUE(Settle());
    backend.Server().ClearRequests();
    Get<ICoinController>().Gain(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saves(), 1);

    // After an account change the revision is 0: the account's stored copy of revision 1 wins.
    backend.SetDocuments(uid, Json::Dump(SomePrivate(1)), Json::Dump(SomePublic()));
    controller.Reset();
    EXPECT_EQ(LocalRevision(), 0);
    auto fetched = controller.FirstFetch();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(fetched.IsResolved());
    EXPECT_EQ(LocalRevision(), 1);
    // The copy replaces the local amount, including the coin gained before.
    EXPECT_EQ(Get<ICoinController>().Amount(), 987654);
}

TEST_F(UserDataControllerTest, AFailedFetchRejectsAndTheSubscriptionsStay) {
    StartWithCopy(Json::Dump(SomePrivate(1)), Json::Dump(SomePublic()));
    // Makes the fetch fail while the subscriptions from the earlier login exist; the Gain below
    // shows that they still work.
    backend.SetFailure(500);
    auto fetched = Get<UserDataController>().FirstFetch();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(fetched.IsRejected());
    backend.SetFailure(0);
    backend.Server().ClearRequests();
    Get<ICoinController>().Gain(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Saves(), 1);
}

TEST_F(UserDataControllerTest, TheDocumentsCarryTheLocalState) {
    // Revision 3 is above the local 1, so the copy is applied first. The Gain then saves revision
    // 4 with 987654 + 1 coins.
    StartWithCopy(Json::Dump(SomePrivate(3)), Json::Dump(SomePublic()));
    Get<ICoinController>().Gain(1);
    ASSERT_TRUE(Settle());
    auto account = backend.GetAccount(uid);
    auto publicData = Json::Value::parse(account.publicData);
    auto privateData = Json::Value::parse(account.privateData);
    EXPECT_EQ(publicData["Stars"], Get<ICharacterUpgrade>().GetUpgradeCount());
    EXPECT_EQ(publicData["Level"], 1);
    EXPECT_EQ(publicData["Coins"], 987655);
    EXPECT_EQ(publicData["Spins"], 42);
    EXPECT_EQ(publicData["Shields"], 1);
    EXPECT_EQ(privateData["Revision"], 4);
    EXPECT_EQ(privateData["TutorialStep"], 30);
    // The copy's 77 was not applied, so the save writes the local default over it.
    EXPECT_EQ(privateData["RevengeAmount"], Model::Revenge::DefaultAmount);
    EXPECT_EQ(privateData["LoginRewardGiven"], true);
    // The name is not taken over from the copy either: without a Facebook user it is written as
    // empty, and "Someone" is replaced.
    EXPECT_EQ(privateData["Name"], "");
    // The copy's entry lies in the past of the test's clock plus the cooldown, so it is still active.
    std::vector<std::string> keys;
    for (const auto& [key, value] : privateData.items()) keys.push_back(key);
    // The order counts as well. It is not alphabetical, so it depends on Json::Value keeping
    // members in the order they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"Revision", "TutorialStep", "RevengeAmount", "LoginRewardGiven", "Name",
                                              "StealSpinEntries"}));
    keys.clear();
    for (const auto& [key, value] : publicData.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Stars", "Level", "Coins", "Spins", "Shields", "Characters"}));
}

}  // namespace
}  // namespace Vorn::Controller::Backend
