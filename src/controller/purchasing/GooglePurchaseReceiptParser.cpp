/*
 * Repackages a store receipt for the backend. The receipt is JSON whose "Payload" is a text that
 * holds JSON again, so it is unpacked in two stages, each checked before the next. The purchase
 * data and signature are then joined with the caller's price and currency and encoded. Failures
 * come back as an Error, not as an exception.
 */
#include "controller/purchasing/GooglePurchaseReceiptParser.h"

#include "platform/json/Record.h"
#include "platform/services/Base64.h"
#include "platform/services/Decimal.h"

namespace Vorn::Controller::Purchasing {

namespace {

// The text member name of object; none when it is missing or not a text.
const Json::Value* TextMember(const Json::Value& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return nullptr;
    // Points into object, so the result is valid only while object lives and is unchanged.
    return &*it;
}

}  // namespace

// Multiplies in Decimal rather than in floating point, where a price such as 2.01 has no exact
// value and truncation could lose a unit.
int64_t GooglePurchaseReceiptParser::PriceMicros(const Platform::Services::Decimal& price) {
    return price.MultiplyTruncated(1000);
}

Platform::Result<std::string> GooglePurchaseReceiptParser::GetReceiptBase64(const std::string& receiptJSON,
                                                                            int64_t priceMicros,
                                                                            const std::string& isoCurrencyCode) const {
    using Platform::Error;
    const auto receipt = Json::Value::parse(receiptJSON, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, malformed text gives a discarded value, which has to be caught here
    // before any member is looked up.
    if (receipt.is_discarded() || !receipt.is_object()) return Error{"the receipt is not a JSON object"};
    const auto* payloadText = TextMember(receipt, "Payload");
    if (!payloadText) return Error{"the receipt has no text \"Payload\""};
    // "Payload" is a string to the outer parse, so its content needs a parse of its own.
    const auto payload = Json::Value::parse(payloadText->get_ref<const std::string&>(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) return Error{"the receipt's \"Payload\" is not a JSON object"};
    const auto* json = TextMember(payload, "json");
    const auto* signature = TextMember(payload, "signature");
    if (!json || !signature) return Error{"the receipt's \"Payload\" lacks the texts \"json\" and \"signature\""};

    Json::Value wrapped = Json::Value::object();
    // Copied as a text and not parsed: the signature belongs to these exact characters, and
    // writing the data anew could change spacing or key order.
    wrapped["jsonData"] = *json;
    wrapped["signature"] = *signature;
    wrapped["priceMicros"] = priceMicros;
    wrapped["currency"] = isoCurrencyCode;
    // nlohmann writes UTF-8; an invalid byte sequence in a text is replaced, never thrown on.
    return Platform::Services::Base64Encode(wrapped.dump(-1, ' ', false, Json::Value::error_handler_t::replace));
}

}  // namespace Vorn::Controller::Purchasing
