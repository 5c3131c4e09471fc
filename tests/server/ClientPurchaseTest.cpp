// The game client's purchases and tracking against the reference backend in the same process: the
// stand-in store signs, the client wraps and posts, the backend checks the signature.
#include "controller/api/IApi.h"
#include "controller/purchasing/IPurchasing.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/services/Base64.h"
#include "platform/services/StandInServices.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "server/support/ServiceFixture.h"
#include "signals/backend/Purchase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vorn::Testing {
namespace {

class ClientPurchaseTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // The process id and the storage name keep test runs at the same time apart. Removing the
        // folder first clears what an earlier process with the same id may have left.
        folder = std::filesystem::temp_directory_path() / ("vorn-client-purchase-" + std::to_string(::getpid()) + "-" +
                                                           GetParam());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        assets = std::move(*loaded);
        services = std::make_unique<Platform::Services::StandInServices>(assets->StoreCatalogue, clock, folder);
        // The backend trusts this store's key, as a release trusts the real store's.
        Settings().storePublicKey = services->PurchaseStore().Signer().PublicKeyBase64();
        StartService();
        assets->Release.BackendBaseUrl = Service().BaseUrl();
        assets->ServiceSettings.TrackingEndpoint = Service().BaseUrl() + "test/tracking";
        context = std::make_unique<Installer::ProjectContext>(
            Installer::PlatformServices{clock, store, {}, nullptr, nullptr, services.get()}, *assets);
    }
    void TearDown() override {
        // The context was given a plain pointer to the services, so it has to go first. The folder
        // is removed last, after the services that were created with it.
        context.reset();
        services.reset();
        ServiceFixture::TearDown();
        std::filesystem::remove_all(folder);
    }

    template <typename T>
    T& Get() {
        return context->Container().Resolve<T>();
    }
    // Frames, each waiting briefly for the network, until done() holds (at most 2000).
    bool FramesUntil(const std::function<bool()>& done) {
        // Each frame moves the manual clock by 16 ms, so 2000 frames are 32 seconds of game time,
        // whatever the real time. The condition is evaluated again for the return value, so it
        // must bear being called repeatedly, even after it has held once.
        for (int i = 0; i < 2000 && !done(); ++i) {
            Get<Platform::Http::CurlHttpClient>().WaitForActivity(5);
            clock.AdvanceMilliseconds(16);
            context->Tick();
        }
        return done();
    }
    // Needs uid, which the test fills in after registering. Each call is a fresh request to the
    // backend.
    nlohmann::json Payments() { return Send("GET", "test/payments/" + uid).Json()["payments"]; }

    Platform::LogCapture log;
    std::filesystem::path folder;
    Platform::MemoryPreferenceStore store;
    Platform::ManualClock clock{1'700'000'000'000};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Platform::Services::StandInServices> services;
    std::unique_ptr<Installer::ProjectContext> context;
    std::string uid;
};

TEST_P(ClientPurchaseTest, AGenuineReceiptIsAcceptedATamperedOneRefusedADuplicateIgnored) {
    auto registered = Get<Controller::Api::IApi>().Register();
    // Registration finishes only while frames run, since ticking the context is what moves the
    // client forward.
    ASSERT_TRUE(FramesUntil([&] { return !registered.IsPending(); }));
    ASSERT_TRUE(registered.IsResolved()) << registered.GetError().message;
    uid = registered.GetValue().uid;

    // The genuine receipt: bought along the player's road.
    std::vector<Signals::Backend::Purchase> handedOn;
    auto& hub = Get<Platform::Signals::SignalHub>();
    // Keeps a copy of each purchase signal, so that the test can later send the same receipt again
    // and build a changed one from it.
    auto listening = hub.Subscribe<Signals::Backend::Purchase>([&](const Signals::Backend::Purchase& p) { handedOn.push_back(p); });
    ASSERT_TRUE(FramesUntil([&] { return Get<Controller::Purchasing::IPurchasing>().IsAvailable(); }));
    Get<Controller::Purchasing::IPurchasing>().StartPurchase("coins_2");
    // Waits on the backend's own list, so passing means that the purchase went all the way from
    // the store through the client to the database.
    ASSERT_TRUE(FramesUntil([&] { return Payments().size() == 1; }));
    auto payments = Payments();
    EXPECT_EQ(payments[0]["productId"], "com.vorn.game.coins.tier2");
    EXPECT_EQ(payments[0]["priceMicros"], 4990);
    EXPECT_EQ(payments[0]["currency"], "USD");
    ASSERT_EQ(handedOn.size(), 1u);
    // Disconnected before the test fires signals itself. Otherwise the listener would append to
    // handedOn while a reference to its first element is being delivered, and growing the vector
    // would leave that reference dangling.
    listening.Disconnect();

    // The same receipt again (a redelivery): accepted by the backend and ignored.
    hub.Fire(handedOn[0]);
    // The purchase data changed after signing: refused.
    auto wrapped = nlohmann::json::parse(*Platform::Services::Base64Decode(handedOn[0].Receipt));
    // The receipt is nested: Base64 around a JSON envelope, whose jsonData is again JSON held as
    // text. Both layers are opened to change the purchase, while the signature in the envelope
    // stays that of the old text.
    auto data = nlohmann::json::parse(wrapped["jsonData"].get<std::string>());
    data["productId"] = "com.vorn.game.coins.tier6";
    // The new order id matters: with the old one, the changed purchase could pass for another
    // duplicate, and the count of payments would not show that it had been refused.
    data["orderId"] = "GPA.forged";
    wrapped["jsonData"] = data.dump();
    hub.Fire(Signals::Backend::Purchase{Platform::Services::Base64Encode(wrapped.dump()), "com.vorn.game.coins.tier6"});
    auto& http = Get<Platform::Http::CurlHttpClient>();
    // Runs frames until the client has no request outstanding, so the counts below include the
    // backend's answers.
    ASSERT_TRUE(FramesUntil([&] { return http.PendingCount() == 0; }));
    payments = Payments();
    // Still one payment: neither the repeated receipt nor the changed one added a row.
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "Payment: "), 1);  // the forged one only

    // The client's tracking documents reached the capture.
    const auto documents = Send("GET", "test/tracking").Json()["documents"];
    // An assertion rather than an expectation, because the next line reads the first element.
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents[0]["eventId"], 142);
}

VORN_SERVICE_TEST_SUITE(ClientPurchaseTest);

}  // namespace
}  // namespace Vorn::Testing
