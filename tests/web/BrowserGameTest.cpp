// The game in headless Chromium, served by vorn-backend under /play/, played with touch input: the
// login screen, a guest's first spin, the player's coins kept over a reload (in the browser's
// storage and in the backend), and two Facebook friends in two pages of their own, one raiding the
// other.
#include "support/SourceTree.h"
#include "web/WebGameFixture.h"

#include <algorithm>
#include <thread>

namespace Vorn::Testing {
namespace {

using nlohmann::json;
using Milliseconds = std::chrono::milliseconds;

// The symbols of a spin's combination as the reels show them, left to right: the rules' result
// comes as a list of symbols or as the combination record (Left, Middle, Right).
json ResultSymbols(const json& result) {
    if (result.is_array()) return result;
    if (result.is_object() && result.contains("Left"))
        return json::array({result["Left"], result.value("Middle", json()), result.value("Right", json())});
    return result;
}

class BrowserGame : public WebGameFixture {
protected:
    // Taps through what the tutorial shows until a tap on SPIN has started a spin; then waits for
    // the reels to stop. A watcher in the page notes a spin however short it is between two polls.
    // The state after the spin, or null with a failed test.
    json SpinOnce(DevToolsPage& page) {
        if (!page.Evaluate("window.sawSpin = false; window.watching || (window.watching = true, (function watch() { "
                           "if (vorn.state().reels.spinning) window.sawSpin = true; requestAnimationFrame(watch); })()), true"))
            return nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (page.Evaluate("window.sawSpin").Value() == true) break;
            if (WaitWidget(page, "TutorialNext", Milliseconds(100))) {
                TapWidget(page, "TutorialNext");
            } else if (WaitWidget(page, "SpinButton", Milliseconds(100))) {
                TapWidget(page, "SpinButton");
            }
            if (page.WaitFor("window.sawSpin", Milliseconds(2000))) break;
        }
        if (page.Evaluate("window.sawSpin").Value() != true) {
            ADD_FAILURE() << "taps on SPIN (touch, at the middle of vorn.widget('SpinButton')) started no spin; the state: "
                          << State(page).dump() << Diagnostics(page);
            return nullptr;
        }
        if (!WaitState(page, "!s.reels.spinning && s.reels.result !== null", Milliseconds(30'000))) return nullptr;
        return State(page);
    }
    // A tap on the named widget; for the login dialog, whose widgets vorn.widget may not reach
    // (it is a platform sheet over the scene), at its place in the dialog's layout instead.
    bool TapDialog(DevToolsPage& page, const std::string& name, double x, double y) {
        if (WaitWidget(page, name, Milliseconds(3000))) return TapWidget(page, name);
        return TapGame(page, x, y);
    }
    // From the login screen through the login dialog's row (the graph's users by id) into the
    // Game scene, until the backend has linked an account to the Facebook id.
    bool LogInWithFacebook(DevToolsPage& page, int row, const std::string& facebookId) {
        if (!TapWidget(page, "FacebookButton")) return false;
        // The dialog lists the users once the graph has answered.
        (void)page.WaitFor("new Promise(done => setTimeout(() => done(true), 2000))");
        // Rows from the top at 727, 667, ...; LOG IN at the bottom right (the dialog's layout).
        if (!TapDialog(page, "User" + std::to_string(row), 207, 727 - 60.0 * row)) return false;
        if (!TapDialog(page, "LogIn", 389, 138)) return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!BackendCoins("fb_id", facebookId) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(Milliseconds(100));
        if (!BackendCoins("fb_id", facebookId)) {
            ADD_FAILURE() << "no account of Facebook user " << facebookId << " in the backend" << Diagnostics(page);
            return false;
        }
        return WaitState(page, "s.scene === 'Game' && s.userId !== null", Milliseconds(60'000));
    }
    // The taps of an attack or a raid: each crosshair once, until the result with its COLLECT
    // button shows; then COLLECT, back into the Game scene.
    bool PlayEngagement(DevToolsPage& page) {
        for (int i = 0; i < 5 && !WaitWidget(page, "Collect", Milliseconds(500)); ++i) {
            const std::string crosshair = "Crosshair" + std::to_string(i);
            if (!WaitWidget(page, crosshair, Milliseconds(10'000))) continue;
            if (!TapWidget(page, crosshair)) return false;
            (void)page.WaitFor("new Promise(done => setTimeout(() => done(true), 1500))");
        }
        return TapWidget(page, "Collect", Milliseconds(30'000)) &&
               WaitState(page, "s.scene === 'Game'", Milliseconds(60'000));
    }
    // Waits until the coins have not moved for three seconds; their amount.
    int64_t SettledCoins(DevToolsPage& page) {
        (void)page.WaitFor("new Promise(done => { const c = vorn.state().coins; "
                           "setTimeout(() => done(vorn.state().coins === c), 3000); })",
                           Milliseconds(30'000));
        return State(page).value("coins", int64_t{-1});
    }
};

TEST_F(BrowserGame, AGuestSpinsAndKeepsTheCoinsOverAReloadInTheBrowserAndTheBackend) {
    auto page = OpenGame();
    ASSERT_TRUE(page);
    // The login screen, whose guest button is on screen.
    ASSERT_TRUE(WaitWidget(*page, "GuestButton")) << "no login screen" << Diagnostics(*page);
    ASSERT_TRUE(WaitWidget(*page, "FacebookButton"));
    EXPECT_EQ(State(*page)["userId"], nullptr);

    ASSERT_TRUE(TapWidget(*page, "GuestButton"));
    ASSERT_TRUE(WaitState(*page, "s.scene === 'Game' && s.userId !== null", Milliseconds(60'000)));
    ASSERT_TRUE(WaitWidget(*page, "SpinButton")) << Diagnostics(*page);

    // A tap on SPIN: the reels turn, then stop on the combination the rules drew.
    const json before = State(*page);
    const json after = SpinOnce(*page);
    ASSERT_FALSE(after.is_null());
    EXPECT_EQ(after["reels"]["shown"], ResultSymbols(after["reels"]["result"])) << after.dump();
    EXPECT_EQ(after.value("energy", 0), before.value("energy", 0) - 1) << "one spin, one energy";

    // Whatever the spin paid has settled once the coins stop moving; then a reload.
    const int64_t coins = SettledCoins(*page);
    const std::string userId = State(*page).value("userId", "");
    ASSERT_GE(coins, 0);
    EXPECT_TRUE(WaitBackendCoins("uid", userId, coins)) << "the cloud copy" << Diagnostics(*page);

    // The cloud copy cannot be fetched at the reload: the coins the page shows are its storage's.
    ASSERT_TRUE(Control("test/faults", {{"operation", "GetData"}, {"count", 1000}, {"status", 503}}));
    ASSERT_TRUE(page->Reload(Milliseconds(30'000)));
    ASSERT_TRUE(WaitReady(*page));
    ASSERT_TRUE(WaitState(*page, "s.scene === 'Game'", Milliseconds(60'000)));
    const json reloaded = State(*page);
    EXPECT_EQ(reloaded["coins"], coins) << reloaded.dump();
    EXPECT_EQ(reloaded["userId"], userId) << "the reload is another player";
    EXPECT_TRUE(WaitBackendCoins("uid", userId, coins));
}

// Ann and Bob are friends on the graph; each logs in on a page of their own. Both have played the
// tutorial through on another device (their cloud copies say so, and give Ann energy to spare).
// Ann spins until the machine opens a raid (queued at once, as the game's flows queue
// combinations), aimed at her friend Bob; Bob's page loses what Ann's raid
// took, and so does his copy in the backend.
TEST_F(BrowserGame, AFriendRaidsTheOtherPageWhoseCoinsDropByTheRaid) {
    const std::string ann = "1001", bob = "1002";
    ASSERT_TRUE(Control("test/seed", {{"users", json::array({{{"id", ann}, {"name", "Ann Vale"}, {"picture", ""}, {"hasApp", true}},
                                                             {{"id", bob}, {"name", "Bob Ash"}, {"picture", ""}, {"hasApp", true}}})},
                                      {"friendships", json::array({json::array({ann, bob})})}}));
    auto bobPage = OpenGame("seed=2");
    ASSERT_TRUE(bobPage);
    ASSERT_TRUE(LogInWithFacebook(*bobPage, 1, bob));
    auto annPage = OpenGame("seed=1");
    ASSERT_TRUE(annPage);
    ASSERT_TRUE(LogInWithFacebook(*annPage, 0, ann));
    const auto tutorialDone = [](int spins) {
        return [spins](json& privateDocument, json& publicDocument) {
            privateDocument["TutorialStep"] = 30;
            if (spins > 0) publicDocument["Spins"] = spins;
        };
    };
    ASSERT_TRUE(EditBackendAccount(bob, tutorialDone(0)));
    ASSERT_TRUE(EditBackendAccount(ann, tutorialDone(400)));
    for (auto* page : {bobPage.get(), annPage.get()}) {
        ASSERT_TRUE(page->Reload(Milliseconds(30'000)));
        ASSERT_TRUE(WaitReady(*page));
        ASSERT_TRUE(WaitState(*page, "s.scene === 'Game' && s.tutorialStep >= 30", Milliseconds(60'000)))
            << "the cloud copy's tutorial step did not reach the page";
    }
    const int64_t bobBefore = SettledCoins(*bobPage);
    ASSERT_GT(bobBefore, 0);
    ASSERT_TRUE(WaitBackendCoins("fb_id", bob, bobBefore));

    // Ann spins until a raid opens; an attack on the way is played through. Three symbols of the
    // attack or the raid open its scene once the feedback has played.
    (void)annPage->Evaluate("vorn.queue('Raid', 'Three')");
    const json symbols = json::parse(TempFolder::Read(SourceTree() / "assets" / "PaylineCombinationData.json"), nullptr, false);
    ASSERT_TRUE(symbols.is_object());
    const auto allOf = [&](const json& shown, const char* list) {
        const json names = symbols.value(list, json::array());
        return shown.is_array() && shown.size() == 3 &&
               std::all_of(shown.begin(), shown.end(), [&](const json& s) { return std::find(names.begin(), names.end(), s) != names.end(); });
    };
    int64_t annBefore = 0;
    bool raided = false;
    for (int spin = 0; spin < 80 && !raided && !HasFailure(); ++spin) {
        const json after = SpinOnce(*annPage);
        ASSERT_FALSE(after.is_null());
        const json& shown = after["reels"]["shown"];
        if (!allOf(shown, "RaidSymbols") && !allOf(shown, "AttackSymbols")) continue;
        ASSERT_TRUE(WaitState(*annPage, "s.scene === 'Raid' || s.scene === 'Attack'", Milliseconds(30'000)))
            << shown.dump() << " opened no scene";
        const json opened = State(*annPage);
        raided = opened["scene"] == "Raid";
        annBefore = opened.value("coins", int64_t{0});
        EXPECT_EQ(opened["target"].value("id", ""), bob) << "the engagement is aimed at " << opened["target"].dump();
        ASSERT_TRUE(PlayEngagement(*annPage));
    }
    ASSERT_TRUE(raided) << "no raid in 80 spins";
    const int64_t raid = SettledCoins(*annPage) - annBefore;
    ASSERT_GT(raid, 0) << "the raid took nothing";

    // Bob's inbox poll brings the raid (every 10 s while the inbox is empty).
    ASSERT_TRUE(WaitState(*bobPage, "s.coins < " + std::to_string(bobBefore), Milliseconds(60'000)));
    const int64_t bobAfter = SettledCoins(*bobPage);
    EXPECT_EQ(bobBefore - bobAfter, raid) << "Bob lost " << bobBefore - bobAfter << ", Ann's raid took " << raid;
    EXPECT_TRUE(WaitBackendCoins("fb_id", bob, bobAfter));
}

}  // namespace
}  // namespace Vorn::Testing
