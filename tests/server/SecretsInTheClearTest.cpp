/*
 * Runs a linked player, a second device and a signed purchase through the service, gathering each
 * secret, session, token and receipt as it goes. It then takes the request log, stops the service
 * and searches the log lines, that request log and the database's files for those values. The
 * store key must be in the settings before the start, and the request log must be fetched before
 * the stop, since it comes over HTTP.
 */
#include "platform/store/TempFolder.h"
#include "server/Secrets.h"
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

class SecretsInTheClearTest : public Testing::ServiceFixture {};

// Every credential that passes through the service is looked for in the database's files, the
// log and the request log; only fingerprints may be there.
TEST_P(SecretsInTheClearTest, NoCredentialIsKeptOrShownInTheClear) {
    // sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure,
    // so a repeat call in the same process passes too.
    ASSERT_EQ(sodium_init() >= 0, true);
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    Settings().storePublicKey = EncodeBase64(std::string(reinterpret_cast<char*>(publicKey), sizeof publicKey));
    StartService();

    std::vector<std::string> credentials;
    auto owner = LinkedPlayer("fb_owner");
    auto device = Register();
    credentials.insert(credentials.end(), {owner.secret, owner.session, owner.fbToken, device.secret, device.session});
    auto login = SendJson("POST", "user/login", {{"uid", owner.uid}, {"secret", owner.secret}, {"clientVersion", 1}});
    credentials.push_back(login.Json()["sessionToken"]);
    // The second device logs in to the owner's account with its own session, which yields one more
    // session token to look for.
    auto switched = SendJson("POST", "user/fblogin", {{"fbId", "fb_owner"}, {"fbToken", owner.fbToken}}, device.session);
    ASSERT_EQ(switched.status, 200);
    credentials.push_back(switched.Json()["sessionToken"]);
    EXPECT_EQ(SendJson("POST", "graph/debug_token", {{"input_token", owner.fbToken}}).status, 200);

    const std::string purchaseToken = "purchase-token-" + RandomHex(16);
    const std::string jsonData = Json{{"orderId", "GPA.77"}, {"productId", "coins"}, {"purchaseToken", purchaseToken},
                                      {"purchaseTime", 1}}
                                     .dump();
    unsigned char signature[crypto_sign_BYTES];
    // The signature covers the exact bytes of jsonData, so the receipt below must carry this same
    // string and not a fresh dump of the object.
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(jsonData.data()), jsonData.size(),
                         secretKey);
    const std::string receipt = EncodeBase64(Json{{"jsonData", jsonData},
                                                  {"signature", EncodeBase64(std::string(reinterpret_cast<char*>(signature),
                                                                                         sizeof signature))},
                                                  {"priceMicros", 1},
                                                  {"currency", "EUR"}}
                                                 .dump());
    ASSERT_EQ(SendJson("POST", "user/payment", {{"receipt", receipt}}, owner.session).status, 204);
    credentials.insert(credentials.end(), {receipt, purchaseToken});

    const std::string requestLog = Send("GET", "test/requests").body;
    // The fingerprints are there for comparison.
    EXPECT_NE(requestLog.find("\"secret\":\"" + Fingerprint(owner.secret) + "\""), std::string::npos);
    EXPECT_NE(requestLog.find("\"X-VORN-HEADER\":\"" + Fingerprint(owner.session) + "\""), std::string::npos);
    EXPECT_NE(requestLog.find("\"receipt\":\"" + Fingerprint(receipt) + "\""), std::string::npos);
    EXPECT_NE(requestLog.find("\"fbToken\":\"" + Fingerprint(owner.fbToken) + "\""), std::string::npos);
    StopService();

    std::string logText;
    for (const auto& line : LogLines()) logText += line + "\n";
    std::vector<std::pair<std::string, std::string>> places = {{"log", logText}, {"request log", requestLog}};
    const auto files = database->Files();
    // With no files the search below would pass without having looked at the database.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) places.emplace_back(file.string(), Testing::TempFolder::Read(file));
    for (const auto& credential : credentials) {
        // An empty credential would be found at position 0 of any text, and a very short one could
        // turn up by chance.
        ASSERT_GE(credential.size(), 32u);
        for (const auto& [place, text] : places) {
            EXPECT_EQ(text.find(credential), std::string::npos) << "a credential in the clear in " << place;
        }
    }
}

VORN_SERVICE_TEST_SUITE(SecretsInTheClearTest);

}  // namespace
}  // namespace Vorn::Server
