/*
 * Turns the data text of a received app request into a payout in two stages. Read parses the JSON
 * and keeps the three fields as text, and ToPayout then interprets resource and payout, yielding
 * nothing unless both are acceptable. AppRequestKind is only carried along: neither stage compares
 * it with a particular kind.
 */
#include "controller/BribeRequestResult.h"

#include "platform/json/Record.h"

#include <charconv>
#include <limits>

namespace Vorn::Controller {

namespace {

// A field as text: a JSON text as it stands, an integer in decimal; none for anything else.
std::optional<std::string> FieldText(const Json::Value& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // 5000 and "5000" end up as the same text here, while 1.5, true and null count as missing.
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

std::optional<int64_t> ParseDecimal(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check refuses leftovers, so "12a" gives nothing instead of 12; a number too large
    // for 64 bits is reported through ec.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<BribeRequestResult> BribeRequestResult::Read(std::string_view data) {
    // With exceptions turned off, malformed text comes back as a discarded value for the next
    // check.
    auto json = Json::Value::parse(data, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto kind = FieldText(json, "AppRequestKind");
    auto resource = FieldText(json, "resource");
    auto payout = FieldText(json, "payout");
    if (!kind || !resource || !payout) return std::nullopt;
    return BribeRequestResult{std::move(*kind), std::move(*resource), std::move(*payout)};
}

std::optional<Model::ResourcePayout> BribeRequestResult::ToPayout() const {
    std::optional<Model::GameResources> kind;
    // A text that parses as a decimal is matched by number only; the name lookup is tried just for
    // the rest.
    if (auto number = ParseDecimal(resource)) {
        if (*number == static_cast<int64_t>(Model::GameResources::Coin)) kind = Model::GameResources::Coin;
        if (*number == static_cast<int64_t>(Model::GameResources::Energy)) kind = Model::GameResources::Energy;
    } else if (auto named = Json::ParseEnum<Model::GameResources>(resource)) {
        if (*named == Model::GameResources::Coin || *named == Model::GameResources::Energy) kind = named;
    }
    if (!kind) return std::nullopt;
    auto amount = ParseDecimal(payout);
    // The range is checked in 64 bits before narrowing, so 2147483648 is refused rather than
    // wrapping to a negative gift.
    if (!amount || *amount < 1 || *amount > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return Model::ResourcePayout{*kind, static_cast<int32_t>(*amount)};
}

}  // namespace Vorn::Controller
