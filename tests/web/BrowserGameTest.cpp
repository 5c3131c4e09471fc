// The game in headless Chromium, served by vorn-backend under /play/, played with touch input: the
// login screen, a guest's first spin, the player's coins kept over a reload (in the browser's
// storage and in the backend), and two Facebook friends in two pages of their own, one raiding the
// other.
#include "web/WebGameFixture.h"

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
        if (!page.Evaluate("window.sawSpin = false; (function watch() { if (vorn.state().reels.spinning) "
                           "window.sawSpin = true; requestAnimationFrame(watch); })(), true"))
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
    // From the login screen through the login dialog's row (the graph's users by id) into the
    // Game scene, until the backend has linked an account to the Facebook id.
    bool LogInWithFacebook(DevToolsPage& page, int row, const std::string& facebookId) {
        if (!TapWidget(page, "FacebookButton")) return false;
        if (!TapWidget(page, "User" + std::to_string(row))) return false;
        if (!TapWidget(page, "LogIn")) return false;
        if (!WaitState(page, "s.scene === 'Game' && s.userId !== null && vorn.widget('LogIn') === null",
                       Milliseconds(60'000)))
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!BackendCoins("fb_id", facebookId) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(Milliseconds(100));
        if (!BackendCoins("fb_id", facebookId)) {
            ADD_FAILURE() << "no account of Facebook user " << facebookId << " in the backend" << Diagnostics(page);
            return false;
        }
        return true;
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
    ASSERT_TRUE(page->WaitFor(
        "new Promise(done => { const c = vorn.state().coins; setTimeout(() => done(vorn.state().coins === c), 3000); })",
        Milliseconds(30'000)));
    const json settled = State(*page);
    const int64_t coins = settled.value("coins", int64_t{-1});
    const std::string userId = settled.value("userId", "");
    ASSERT_GE(coins, 0);
    EXPECT_TRUE(WaitBackendCoins("uid", userId, coins)) << "the cloud copy" << Diagnostics(*page);

    ASSERT_TRUE(page->Reload(Milliseconds(30'000)));
    ASSERT_TRUE(WaitReady(*page));
    ASSERT_TRUE(WaitState(*page, "s.scene === 'Game'", Milliseconds(60'000)));
    const json reloaded = State(*page);
    EXPECT_EQ(reloaded["coins"], coins) << reloaded.dump();
    EXPECT_EQ(reloaded["userId"], userId) << "the reload is another player";
    EXPECT_TRUE(WaitBackendCoins("uid", userId, coins));
}

// Ann and Bob are friends on the graph; each logs in on a page of their own. Ann's next spin is a
// raid (queued, as the game's flows queue combinations), aimed at Bob; Bob's page loses what Ann's
// raid took, and so does his copy in the backend.
TEST_F(BrowserGame, AFriendRaidsTheOtherPageWhoseCoinsDropByTheRaid) {
    const std::string ann = "1001", bob = "1002";
    ASSERT_TRUE(Control("test/seed", {{"users", json::array({{{"id", ann}, {"name", "Ann Vale"}, {"picture", ""}, {"hasApp", true}},
                                                             {{"id", bob}, {"name", "Bob Ash"}, {"picture", ""}, {"hasApp", true}}})},
                                      {"friendships", json::array({json::array({ann, bob})})}}));
    auto bobPage = OpenGame("seed=2");
    ASSERT_TRUE(bobPage);
    ASSERT_TRUE(LogInWithFacebook(*bobPage, 1, bob));
    ASSERT_TRUE(CallHook(*bobPage, "tutorial", "30"));
    auto annPage = OpenGame("seed=1");
    ASSERT_TRUE(annPage);
    ASSERT_TRUE(LogInWithFacebook(*annPage, 0, ann));
    ASSERT_TRUE(CallHook(*annPage, "tutorial", "30"));
    // Bob's coins saved, so that the raid sees them; Ann's start fetches her friends who play.
    const int64_t bobBefore = State(*bobPage).value("coins", int64_t{0});
    ASSERT_GT(bobBefore, 0);
    ASSERT_TRUE(WaitBackendCoins("fb_id", bob, bobBefore));
    ASSERT_TRUE(annPage->Reload(Milliseconds(30'000)));
    ASSERT_TRUE(WaitReady(*annPage));
    ASSERT_TRUE(WaitState(*annPage, "s.scene === 'Game' && s.target && s.target.id === " + json(bob).dump(),
                          Milliseconds(60'000)))
        << "Ann's target is not her friend Bob";

    const int64_t annBefore = State(*annPage).value("coins", int64_t{0});
    ASSERT_TRUE(CallHook(*annPage, "queue", "'Raid', 'Three'"));
    ASSERT_TRUE(TapWidget(*annPage, "SpinButton"));
    ASSERT_TRUE(WaitState(*annPage, "s.scene === 'Raid'", Milliseconds(60'000)));
    // The hideouts, one tap each, until the result with its COLLECT button shows.
    for (int hideout = 0; hideout < 5 && !WaitWidget(*annPage, "Collect", Milliseconds(500)); ++hideout) {
        if (!WaitWidget(*annPage, "Crosshair" + std::to_string(hideout), Milliseconds(10'000))) continue;
        ASSERT_TRUE(TapWidget(*annPage, "Crosshair" + std::to_string(hideout)));
        (void)annPage->WaitFor("new Promise(done => setTimeout(() => done(true), 1500))");
    }
    ASSERT_TRUE(TapWidget(*annPage, "Collect", Milliseconds(30'000)));
    ASSERT_TRUE(WaitState(*annPage, "s.scene === 'Game'", Milliseconds(60'000)));
    ASSERT_TRUE(annPage->WaitFor(
        "new Promise(done => { const c = vorn.state().coins; setTimeout(() => done(vorn.state().coins === c), 3000); })",
        Milliseconds(30'000)));
    const int64_t raid = State(*annPage).value("coins", int64_t{0}) - annBefore;
    ASSERT_GT(raid, 0) << "the raid took nothing";

    // Bob's inbox poll brings the raid (every 10 s while the inbox is empty).
    ASSERT_TRUE(WaitState(*bobPage, "s.coins < " + std::to_string(bobBefore), Milliseconds(60'000)));
    const int64_t bobAfter = State(*bobPage).value("coins", int64_t{0});
    EXPECT_EQ(bobBefore - bobAfter, raid) << "Bob lost " << bobBefore - bobAfter << ", Ann's raid took " << raid;
    EXPECT_TRUE(WaitBackendCoins("fb_id", bob, bobAfter));
}

}  // namespace
}  // namespace Vorn::Testing
