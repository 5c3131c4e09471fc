// Two players on one reference backend: the game in its window (real input; its login page makes
// both people on the social graph and makes them friends) and a vorn-cli run, another process, as
// the friend. The friend plays the tutorial through and then attacks the window's player, whose
// inbox takes the attack and lists the friend for revenge.
#include "apps/CliSession.h"
#include "apps/CliTutorial.h"
#include "apps/vorn/GameWindowFixture.h"
#include "model/IHostilePlayerInteractions.h"
#include "model/api/IFriendsData.h"
#include "platform/store/TempFolder.h"
#include "platform/services/sheets/FacebookLoginDialog.h"
#include "support/GraphService.h"

namespace Vorn::Testing {
namespace {

class SdlBackendTwoPlayers : public GameWindowFixture {
protected:
    void SetUp() override {
        GameWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_FALSE(backend.BaseUrl().empty());
        assets->Release.BackendBaseUrl = backend.BaseUrl();
    }
    // Makes a person on the login page: a name typed, then NEW; the new person is picked.
    void MakePerson(const char* name) {
        Type(name);
        Click(OnLoginPage("Page/Create"));
        ASSERT_TRUE(FramesUntil([&] { return PickedName().find(name) != std::string::npos; }, 300)) << name;
    }
    // The picked row's name ("" when none is picked).
    std::string PickedName() {
        for (size_t i = 0; i < Platform::Services::FacebookLoginDialog::Rows; ++i) {
            auto& row = OnLoginPage(("Page/User" + std::to_string(i)).c_str());
            const std::string text = row.ActiveInHierarchy() ? TextOn(*row.FindChild("Pick")) : "";
            if (text.starts_with("> ")) return text;
        }
        return "";
    }
    GameObject* RowOf(const std::string& name) {
        for (size_t i = 0; i < Platform::Services::FacebookLoginDialog::Rows; ++i) {
            auto& row = OnLoginPage(("Page/User" + std::to_string(i)).c_str());
            if (row.ActiveInHierarchy() && TextOn(*row.FindChild("Pick")) == name) return &row;
        }
        return nullptr;
    }

    GraphService backend;
    TempFolder daveData;
};

TEST_F(SdlBackendTwoPlayers, FriendsFromTheLoginPageAttackEachOtherAfterTheTutorial) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Shown("FacebookButton") != nullptr; }));
    Frames(2);
    Click(*Shown("FacebookButton"));
    ASSERT_NE(Shown("FacebookLoginDialog", true), nullptr);
    // Dave is new on the platform too; Carol makes herself, ticks Dave as her friend, logs in.
    MakePerson("Dave Ink");
    MakePerson("Carol Cruz");
    GameObject* dave = RowOf("Dave Ink");
    ASSERT_NE(dave, nullptr);
    Click(*dave->FindChild("Friend"));
    Click(OnLoginPage("Page/LogIn"));
    auto& sdk = runtime->Devices().Facebook;
    ASSERT_TRUE(FramesUntil([&] { return sdk.IsLoggedIn(); }, 600));
    ASSERT_TRUE(FramesUntil([&] { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }, 600));
    Frames(120);  // the Facebook link reaches the backend

    // Dave's id on the graph, as the login page lists it.
    const std::string daveId = backend.UserId("Dave Ink");
    ASSERT_FALSE(daveId.empty());

    // Dave, on another process, logs in. Carol's game meets him as a friend who plays at its next
    // start (the friends' data come with each login of a start).
    CliSession cli({"--data", daveData.Path().string(), "--backend", backend.BaseUrl(), "--seed", "8", "--tutorial"});
    const auto login = cli.Ask({{"cmd", "fb"}, {"op", "login"}, {"user", daveId}});
    ASSERT_EQ(login["ok"], true) << login.dump() << cli.Log();
    const std::string carolId = sdk.CurrentAccessToken()->UserId;
    runtime.reset();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return runtime->Engine().Scenes().ActiveSceneName() == "Game"; }, 600));
    auto& friends = runtime->AppContainer().Resolve<Model::Api::IFriendsData>();
    ASSERT_TRUE(FramesUntil([&] { return friends.Friends() && friends.Friends()->Find(daveId); }, 600));

    // Dave plays the tutorial through; then Carol is his target, and he attacks her.
    const auto steps = PlayTutorial(cli);
    ASSERT_FALSE(steps.empty()) << cli.Log();
    ASSERT_EQ(cli.Ask({{"cmd", "tutorial"}})["step"], 30);
    cli.Ask({{"cmd", "frames"}, {"count", 30}});
    const auto state = cli.Ask({{"cmd", "state"}});
    ASSERT_EQ(state["target"]["Id"], carolId) << state.dump();
    EXPECT_EQ(state["target"]["Name"], "Carol");
    ASSERT_EQ(cli.Ask({{"cmd", "queue"}, {"category", "Attack"}, {"amount", "Three"}, {"isEvent", false}})["ok"], true);
    EXPECT_EQ(cli.Ask({{"cmd", "spin"}})["scene"], "Attack");
    EXPECT_EQ(cli.Ask({{"cmd", "shoot"}, {"index", 1}})["ok"], true);
    EXPECT_EQ(cli.Ask({{"cmd", "finish"}})["scene"], "Game");
    EXPECT_EQ(cli.Finish(), 0) << cli.Log();

    // Carol's inbox poll (every 10 s while it is empty) brings the attack: Dave is listed for revenge.
    auto& hostile = runtime->AppContainer().Resolve<Model::IHostilePlayerInteractions>();
    ASSERT_TRUE(FramesUntil([&] { return !hostile.Revenges().empty(); }, 60 * 25));
    EXPECT_EQ(hostile.Revenges().front().FriendID, daveId);
}

}  // namespace
}  // namespace Vorn::Testing
