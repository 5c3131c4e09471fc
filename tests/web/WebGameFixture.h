#pragma once

#include "platform/store/TempFolder.h"
#include "server/support/BackendProcess.h"
#include "support/Chromium.h"
#include "support/DevToolsPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Vorn::Testing {

// The browser build as a player meets it: `vorn-backend --web <build>` on loopback (test controls
// on, a temporary data folder) and a headless Chromium of its own; pages open the game under
// /play/ and are driven through the page's `vorn` hooks and real touch input. The build is the
// one CMake was pointed at (VORN_WEB_DIR); without it every test fails, saying how to make it.
class WebGameFixture : public ::testing::Test {
protected:
    using Milliseconds = std::chrono::milliseconds;

    void SetUp() override;
    void TearDown() override;

    static std::filesystem::path WebBuild();
    std::string PlayUrl(const std::string& query = "") const;

    // A page in a browser context of its own (its own storage) with the game loaded and its first
    // frame shown (vorn.ready); null with a failed test.
    std::unique_ptr<DevToolsPage> OpenGame(const std::string& query = "");
    // Waits for `vorn.ready` after a navigation or reload.
    bool WaitReady(DevToolsPage& page);

    // vorn.state(), or null with a failed test.
    nlohmann::json State(DevToolsPage& page);
    // Waits until the expression over the state `s` holds, e.g. "s.scene === 'Game'".
    bool WaitState(DevToolsPage& page, const std::string& condition, Milliseconds timeout = Milliseconds(30'000));
    // The widget's rectangle in CSS pixels once it is on screen, or nullopt when it does not show
    // within the time.
    std::optional<nlohmann::json> WaitWidget(DevToolsPage& page, const std::string& name,
                                             Milliseconds timeout = Milliseconds(20'000));
    // A finger tap at the middle of the widget, once it shows; false with a failed test.
    bool TapWidget(DevToolsPage& page, const std::string& name, Milliseconds timeout = Milliseconds(20'000));
    // A call of one of the page's hooks that the tests need beyond a player's input; a failed test
    // naming the hook when the page lacks it.
    std::optional<nlohmann::json> CallHook(DevToolsPage& page, const std::string& hook, const std::string& arguments);

    // What the backend holds of an account: its public document's coins, found by account id or
    // by the Facebook id linked to it; nullopt when there is no such account or document yet.
    std::optional<int64_t> BackendCoins(const std::string& column, const std::string& value);
    // Waits until the backend holds `coins` for the account.
    bool WaitBackendCoins(const std::string& column, const std::string& value, int64_t coins,
                          Milliseconds timeout = Milliseconds(30'000));
    // Changes the account's stored documents (its private and public JSON) in the backend's
    // database, with a revision above the device's, as a play on another device would have left
    // them; false with a failed test.
    bool EditBackendAccount(const std::string& facebookId, const std::function<void(nlohmann::json& privateDocument,
                                                                                   nlohmann::json& publicDocument)>& edit);
    // A finger tap at a point of the game's 540 × 960 layout (y up), through vorn.toPage.
    bool TapGame(DevToolsPage& page, double x, double y);
    // A POST of the backend's test controls ("test/seed", ...); false with a failed test.
    bool Control(const std::string& path, const nlohmann::json& body);

    // What a failure message should show: the page's console and the backend's log.
    std::string Diagnostics(DevToolsPage& page);

    TempFolder data;
    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<Chromium> browser;
};

}  // namespace Vorn::Testing
