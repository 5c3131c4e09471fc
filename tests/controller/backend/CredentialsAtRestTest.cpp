// The account secret and the session token, end to end: the game's own store on disk, the
// reference backend on loopback, every log line and every request log line.
#include "controller/backend/LoginController.h"

#include "controller/ICoinController.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "model/api/ILogin.h"
#include "platform/ManualClock.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/GameStore.h"
#include "platform/store/TempFolder.h"
#include "server/Service.h"
#include "signals/AppFocus.h"
#include "signals/backend/Login.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace Vorn::Controller::Backend {
namespace {

// Joins a complete game context and a backend service in one process, and gathers what either side
// writes: the game's log, the request log, the store file and the store's dump. PlayOnce fills the
// members that the test then searches.
class CredentialsAtRestTest : public ::testing::Test {
protected:
    CredentialsAtRestTest() {
        Server::ServiceSettings settings;
        settings.listenAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port, so the address is known only after Start. It
        // is then written into the loaded assets, from which each context is built.
        settings.port = 0;
        settings.dataFolder = backendFolder.Path();
        settings.logLine = [this](std::string_view line) {
            std::lock_guard lock(mutex);
            requestLog.emplace_back(line);
        };
        service = std::make_unique<Server::Service>(settings);
        auto port = service->Start();
        EXPECT_TRUE(port) << (port ? "" : port.ErrorMessage());
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        EXPECT_TRUE(loaded);
        assets = std::move(*loaded);
        assets->Release.BackendBaseUrl = service->BaseUrl();
    }
    ~CredentialsAtRestTest() override {
        // The context goes first, so the game is gone before the backend it talks to stops.
        context.reset();
        service->Stop();
    }

    // One start of the application on the store in dataFolder: logs in (or registers) and takes
    // the focus away and back once, so a second session is made.
    void PlayOnce() {
        auto store = Platform::GameStore::Open(dataFolder.Path());
        ASSERT_TRUE(store);
        context = std::make_unique<Installer::ProjectContext>(Installer::PlatformServices{clock, (*store)->Store()}, *assets);
        auto& hub = context->Container().Resolve<Platform::Signals::SignalHub>();
        bool ended = false;
        // Subscribed before the login begins, so the signal cannot be missed.
        auto connection = hub.Subscribe<Signals::Backend::Login>([&] { ended = true; });
        context->Container().Resolve<LoginController>().Login();
        ASSERT_TRUE(RunUntil([&] { return ended; }));
        hub.Fire(Signals::AppFocus{false});
        hub.Fire(Signals::AppFocus{true});
        context->Container().Resolve<ICoinController>().Gain(10);
        // Lets the requests under way finish before the credentials are read.
        ASSERT_TRUE(RunUntil([&] { return Http().PendingCount() == 0; }));
        auto& login = context->Container().Resolve<Model::Api::ILogin>();
        // A missing secret turns into an empty string, which the test rejects before it searches
        // for anything.
        secret = login.Secret().value_or("");
        // Keeps the token held at this point, one for each run, which makes the two that the test
        // expects.
        tokens.push_back(login.SessionToken());
        dump = (*store)->Store().Dump();
        // The context works on the store opened in this call, so it has to go before that store
        // does.
        context.reset();
    }

    Platform::Http::CurlHttpClient& Http() { return context->Container().Resolve<Platform::Http::CurlHttpClient>(); }
    // The limit of ten seconds is measured on the steady clock, because nothing here advances the
    // manual one. Asking done again at the end counts a condition met in the last round.
    bool RunUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            Http().WaitForActivity(5);
            context->Tick();
        }
        return done();
    }

    Platform::LogCapture log;
    Testing::TempFolder dataFolder;
    Testing::TempFolder backendFolder;
    std::mutex mutex;
    std::vector<std::string> requestLog;
    std::unique_ptr<Server::Service> service;
    Platform::ManualClock clock{1'700'000'000'000};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Installer::ProjectContext> context;
    std::string secret;
    std::vector<std::string> tokens;
    // Overwritten by each run, so the test sees the entries as they are after the second.
    std::vector<std::pair<std::string, std::string>> dump;
};

TEST_F(CredentialsAtRestTest, TheSecretAndTheSessionTokensAppearNowhereInTheClear) {
    PlayOnce();  // registers
    PlayOnce();  // logs in, then again on regaining the focus
    ASSERT_FALSE(secret.empty());
    ASSERT_EQ(tokens.size(), 2u);

    std::vector<std::string> secrets{secret, tokens[0], tokens[1]};
    std::string files;
    // SQLite in write-ahead mode keeps recent changes in the -wal file until a checkpoint, so the
    // main file alone could miss a value just written.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
        files += Testing::TempFolder::Read(dataFolder / name);
    ASSERT_FALSE(files.empty());
    for (const auto& value : secrets) {
        // An empty value would be found at position 0 of any text and make the searches below fail
        // for the wrong reason.
        ASSERT_FALSE(value.empty());
        EXPECT_EQ(files.find(value), std::string::npos) << "the store file holds a credential in the clear";
        for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(value), std::string::npos) << line.text;
        std::lock_guard lock(mutex);
        for (const auto& line : requestLog) EXPECT_EQ(line.find(value), std::string::npos) << line;
        for (const auto& [key, text] : dump) EXPECT_EQ(text.find(value), std::string::npos) << key;
    }
    // The searches would also pass if the secret had not been stored at all; this demands that its
    // entry exists and reads as protected.
    bool sealed = false;
    for (const auto& [key, text] : dump) sealed = sealed || (key == "login.secret" && text == "<protected>");
    EXPECT_TRUE(sealed) << "the store's answer shows the secret as protected";
}

}  // namespace
}  // namespace Vorn::Controller::Backend
