/*
 * Checks how a store receipt becomes the base64 text that is handed on, and how a decimal price
 * becomes an integer. A receipt is JSON whose Payload member is again JSON held as a string, so
 * the parser has two layers to read and each can fail by itself. The failure cases also check that
 * the error names the faulty part without quoting the receipt.
 */
#include "controller/purchasing/GooglePurchaseReceiptParser.h"

#include "platform/json/Record.h"
#include "platform/services/Base64.h"
#include "platform/services/Decimal.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace {

using namespace Vorn;
using Controller::Purchasing::GooglePurchaseReceiptParser;
using Platform::Services::Decimal;

// The payload is dumped to text before it goes into the receipt, so Payload is a string and not a
// nested object. One of the failure cases below passes it as an object and expects an error.
std::string StoreReceipt(const std::string& json, const std::string& signature) {
    Json::Value payload = {{"json", json}, {"signature", signature}};
    Json::Value receipt = {{"Store", "GooglePlay"}, {"TransactionID", "GPA.1"}, {"Payload", payload.dump()}};
    return receipt.dump();
}

TEST(GooglePurchaseReceiptParserTest, PriceMicrosIsTheDecimalPriceTimesAThousandForEveryCentPrice) {
    // Every price of two decimals from 0.01 to 999.99, as the store writes it: in binary doubles
    // many of these (2.01 among them) would come out one below.
    for (int cents = 1; cents <= 99999; ++cents) {
        // The cents are padded to two digits: 5 gives "0.05" and 201 gives "2.01".
        const auto text = fmt::format("{}.{:02}", cents / 100, cents % 100);
        const auto price = Decimal::Parse(text);
        ASSERT_TRUE(price) << text;
        // One cent is 10 units, so 201 cents must give exactly 2010.
        ASSERT_EQ(GooglePurchaseReceiptParser::PriceMicros(*price), int64_t{cents} * 10) << text;
    }
    EXPECT_EQ(GooglePurchaseReceiptParser::PriceMicros(*Decimal::Parse("4.99")), 4990);
    EXPECT_EQ(GooglePurchaseReceiptParser::PriceMicros(*Decimal::Parse("2.01")), 2010);
}

TEST(GooglePurchaseReceiptParserTest, WrapsThePurchaseDataAndSignatureInExactlyFourMembers) {
    const std::string data = R"({"orderId":"GPA.1","productId":"p","purchaseToken":"t","purchaseTime":1})";
    GooglePurchaseReceiptParser parser;
    const auto text = parser.GetReceiptBase64(StoreReceipt(data, "c2lnbmF0dXJl"), 4990, "EUR");
    ASSERT_TRUE(text) << text.ErrorMessage();
    const auto decoded = Platform::Services::Base64Decode(*text);
    ASSERT_TRUE(decoded);
    const auto json = Json::Value::parse(*decoded);
    EXPECT_EQ(json.size(), 4u);
    EXPECT_EQ(json.at("jsonData"), data);  // the exact text the store signed
    EXPECT_EQ(json.at("signature"), "c2lnbmF0dXJl");
    EXPECT_TRUE(json.at("priceMicros").is_number_integer());
    EXPECT_EQ(json.at("priceMicros"), 4990);
    EXPECT_EQ(json.at("currency"), "EUR");
}

TEST(GooglePurchaseReceiptParserTest, AnUnreadableReceiptIsAnErrorThatDoesNotRepeatIt) {
    // A marker placed inside several of the broken receipts, to be searched for in the error text
    // afterwards.
    const std::string secretish = "tok-3f9a";
    struct Case {
        std::string receipt;
        const char* names;
    };
    // The cases go from the outer layer inwards: text that is no JSON object, then a Payload that
    // is absent or not a string, then a Payload string that does not parse, and last an inner
    // member that is absent or of the wrong type.
    for (const Case& c : {
             Case{"", "not a JSON object"},
             Case{"[1,2]", "not a JSON object"},
             Case{"{\"Payload\":" + secretish + "}", "not a JSON object"},
             Case{R"({"Store":"GooglePlay"})", "\"Payload\""},
             Case{R"({"Payload":{"json":"x","signature":"y"}})", "\"Payload\""},
             Case{Json::Value{{"Payload", "not json " + secretish}}.dump(), "is not a JSON object"},
             Case{Json::Value{{"Payload", Json::Value{{"json", secretish}}.dump()}}.dump(), "\"signature\""},
             Case{Json::Value{{"Payload", Json::Value{{"json", 1}, {"signature", "s"}}.dump()}}.dump(), "\"json\""},
         }) {
        const auto text = GooglePurchaseReceiptParser().GetReceiptBase64(c.receipt, 990, "EUR");
        ASSERT_FALSE(text) << c.receipt;
        EXPECT_NE(text.ErrorMessage().find(c.names), std::string::npos) << text.ErrorMessage();
        EXPECT_EQ(text.ErrorMessage().find(secretish), std::string::npos) << text.ErrorMessage();
    }
}

}  // namespace
