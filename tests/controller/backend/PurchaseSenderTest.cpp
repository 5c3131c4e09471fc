#include "controller/backend/PurchaseSender.h"

#include "controller/purchasing/IPurchasing.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/Record.h"
#include "platform/services/Base64.h"
#include "platform/services/purchasing/StandInPurchaseStore.h"
#include "support/AppFixture.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <sodium.h>

namespace {

using namespace Vorn;
using Platform::LogLevel;
using Testing::LoopbackServer;

// The whole game with its backend and its tracking endpoint on loopback servers.
class PurchaseRoadTest : public Testing::AppFixture {
protected:
    PurchaseRoadTest()
        : server([](const LoopbackServer::Request&) { return LoopbackServer::Answer{200, "{}"}; }),
          tracking([](const LoopbackServer::Request&) { return LoopbackServer::Answer{204, ""}; }) {
        assets->Release.BackendBaseUrl = server.BaseUrl();
        assets->ServiceSettings.TrackingEndpoint = tracking.BaseUrl();
    }
    // The game (and its idle connections) goes before the servers, which would wait for them.
    ~PurchaseRoadTest() override { Stop(); }

    // Frames (each waiting briefly for the network, as real frames take time) until done() holds.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            Get<Platform::Http::CurlHttpClient>().WaitForActivity(5);
            Frame();
        }
        return done();
    }

    std::vector<LoopbackServer::Request> RequestsTo(const std::string& path) {
        std::vector<LoopbackServer::Request> found;
        for (auto& request : server.Requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    LoopbackServer server;
    LoopbackServer tracking;
};

TEST_F(PurchaseRoadTest, TheReceiptOfAPurchaseGoesToUserPaymentAndIsNeverLogged) {
    Start();
    ASSERT_TRUE(FramesUntil([&] { return Get<Controller::Purchasing::IPurchasing>().IsAvailable(); }));
    Get<Controller::Purchasing::IPurchasing>().StartPurchase("coins_1");
    ASSERT_TRUE(FramesUntil([&] { return !RequestsTo("/user/payment").empty(); }));

    const auto payment = RequestsTo("/user/payment").front();
    EXPECT_EQ(payment.method, "POST");
    const auto receipt = Json::Value::parse(payment.body).at("receipt").get<std::string>();
    const auto wrapped = Json::Value::parse(*Platform::Services::Base64Decode(receipt));
    EXPECT_EQ(wrapped.at("priceMicros"), 1990);
    // The store's signature over the purchase data holds with its public key.
    const auto data = wrapped.at("jsonData").get<std::string>();
    const auto signature = *Platform::Services::Base64Decode(wrapped.at("signature").get<std::string>());
    const auto key = *Platform::Services::Base64Decode(
        Get<Platform::Services::StandInPurchaseStore>().Signer().PublicKeyBase64());
    EXPECT_EQ(crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                          reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                          reinterpret_cast<const unsigned char*>(key.data())),
              0);

    EXPECT_EQ(log.Count(LogLevel::Info, "OnPurchase: com.vorn.game.coins.tier1"), 1);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(receipt), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(wrapped.at("signature").get<std::string>()), std::string::npos) << line.text;
    }
}

TEST_F(PurchaseRoadTest, TheStartUpFunnelReachesTheTrackingEndpoint) {
    Start();
    // Sixteen start-up states, the payment service's start and end and the other services' go out
    // at once. Fire and
    // forget: a document the endpoint does not take in time costs one error line, nothing else.
    auto& http = Get<Platform::Http::CurlHttpClient>();
    ASSERT_TRUE(FramesUntil([&] { return Get<Controller::Purchasing::IPurchasing>().IsAvailable() && http.PendingCount() == 0; }));
    const auto requests = tracking.Requests();
    const int errors = log.CountContaining(LogLevel::Error, "tracking error: ");
    const int tracked = log.CountContaining(LogLevel::Info, "Client Funnel: ");
    EXPECT_GE(tracked, 18);
    EXPECT_EQ(static_cast<int>(requests.size()) + errors, tracked);
    EXPECT_GE(requests.size(), 8u);
    std::vector<int> counters;
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        const auto document = Json::Value::parse(request.body);
        EXPECT_EQ(document.at("eventId"), 142);
        EXPECT_EQ(document.at("session_type_name"), "FIRST_SESSION");
        counters.push_back(document.at("gamestate_count_session"));
    }
    std::sort(counters.begin(), counters.end());
    EXPECT_EQ(std::adjacent_find(counters.begin(), counters.end()), counters.end());  // each document once
}

}  // namespace
