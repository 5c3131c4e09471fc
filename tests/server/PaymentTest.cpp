/*
 * Plays the store towards the payment endpoint: it makes a key pair, gives the service the public
 * half and signs purchases with the secret half. Receipt wraps the purchase text and its signature
 * in a Base64 envelope, Pay posts it for the registered player, and Payments reads back what was
 * recorded. The key has to be in the settings before the service starts, so the test without a key
 * restarts the service.
 */
#include "server/Secrets.h"
#include "server/support/ServiceFixture.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;

// The store's signing side, with a key pair made for the test.
class PaymentTest : public Testing::ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // sodium_init returns 0 the first time, 1 when the library is already set up and -1 on
        // failure, so anything from 0 up will do. It must run before keys are made.
        ASSERT_EQ(sodium_init() >= 0, true);
        crypto_sign_keypair(publicKey, secretKey);
        Settings().storePublicKey = EncodeBase64(std::string(reinterpret_cast<char*>(publicKey), sizeof publicKey));
        StartService();
        player = Register();
    }
    // The signature covers the exact bytes of the text. The same string must therefore go into the
    // receipt, as writing the JSON anew could change its bytes and break the match.
    std::string Sign(const std::string& jsonData) const {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(jsonData.data()), jsonData.size(),
                             secretKey);
        return EncodeBase64(std::string(reinterpret_cast<char*>(signature), sizeof signature));
    }
    // Everything here follows from the order id, so calling it twice with one id gives the same
    // text.
    static std::string PurchaseData(const std::string& orderId) {
        return Json{{"orderId", orderId}, {"productId", "coins_10"}, {"purchaseToken", "token-" + orderId},
                    {"purchaseTime", 1700000000000}}
            .dump();
    }
    // Only the purchase text is signed; price and currency stand beside it in the envelope.
    std::string Receipt(const std::string& orderId) const {
        const std::string data = PurchaseData(orderId);
        return EncodeBase64(Json{{"jsonData", data}, {"signature", Sign(data)}, {"priceMicros", 990000}, {"currency", "EUR"}}
                                .dump());
    }
    int Pay(const std::string& receipt) {
        return SendJson("POST", "user/payment", {{"receipt", receipt}}, player.session).status;
    }
    Json Payments() { return Send("GET", "test/payments/" + player.uid).Json()["payments"]; }

    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    Testing::TestPlayer player;
};

TEST_P(PaymentTest, ASignedReceiptIsRecordedOncePerOrder) {
    EXPECT_EQ(Pay(Receipt("GPA.1")), 204);
    // The second posting is answered like the first but adds nothing, so three accepted calls
    // leave two payments. A client can repeat a receipt whose answer it missed.
    EXPECT_EQ(Pay(Receipt("GPA.1")), 204);
    EXPECT_EQ(Pay(Receipt("GPA.2")), 204);
    auto payments = Payments();
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0]["orderId"], "GPA.1");
    EXPECT_EQ(payments[0]["productId"], "coins_10");
    EXPECT_EQ(payments[0]["priceMicros"], 990000);
    EXPECT_EQ(payments[0]["currency"], "EUR");
    EXPECT_EQ(payments[1]["orderId"], "GPA.2");
}

TEST_P(PaymentTest, ReceiptsThatAreNotExactlySignedAreRefused) {
    const std::string data = PurchaseData("GPA.9");
    const std::string signature = Sign(data);
    auto envelope = [&](Json value) { return EncodeBase64(value.dump()); };
    // A correct envelope from which the cases below are made, each with one change, so that the
    // status shows how that change alone is treated.
    const Json good = {{"jsonData", data}, {"signature", signature}, {"priceMicros", 990000}, {"currency", "EUR"}};
    Json extra = good;
    extra["more"] = 1;
    Json missing = good;
    missing.erase("currency");
    Json textPrice = good;
    textPrice["priceMicros"] = "990000";
    Json tampered = good;
    // Well formed, but the signature belongs to order GPA.9. This is the one case in the table
    // that gives 403; broken forms give 400.
    tampered["jsonData"] = PurchaseData("GPA.10");
    Json shortSignature = good;
    // Valid Base64 that decodes to 5 bytes instead of 64, so it counts as a malformed receipt, not
    // as a wrong signature.
    shortSignature["signature"] = EncodeBase64("short");
    const std::string noOrder = Json{{"productId", "p"}, {"purchaseToken", "t"}, {"purchaseTime", 1}}.dump();
    Json unsignedFields = good;
    unsignedFields["jsonData"] = noOrder;
    // Signed correctly over a text without an order id: a valid signature does not make up for a
    // missing field.
    unsignedFields["signature"] = Sign(noOrder);
    const std::vector<std::pair<std::string, int>> cases = {
        {"not base64 !", 400},
        {EncodeBase64("not json"), 400},
        {envelope(Json::array()), 400},
        {envelope(extra), 400},
        {envelope(missing), 400},
        {envelope(textPrice), 400},
        {envelope(shortSignature), 400},
        {envelope(tampered), 403},
        {envelope(unsignedFields), 400},
        {std::string(70 * 1024, 'A'), 413},
    };
    for (const auto& [receipt, status] : cases) EXPECT_EQ(Pay(receipt), status) << receipt.substr(0, 60);
    EXPECT_EQ(SendJson("POST", "user/payment", {{"receipt", 5}}, player.session).status, 400);
    // None of the refused receipts may have left a payment behind.
    EXPECT_TRUE(Payments().empty());
}

TEST_P(PaymentTest, WithoutAStoreKeyEveryReceiptIsRefused) {
    // The service is stopped before its settings change, and a player is registered with the new
    // run. The receipt is still signed correctly, so the missing key is the only reason for the
    // 403.
    StopService();
    Settings().storePublicKey.clear();
    StartService();
    player = Register();
    EXPECT_EQ(Pay(Receipt("GPA.1")), 403);
    EXPECT_TRUE(Payments().empty());
}

VORN_SERVICE_TEST_SUITE(PaymentTest);

}  // namespace
}  // namespace Vorn::Server
