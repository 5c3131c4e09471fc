/*
 * Turns text from other players' clients into typed values, or into an error that names the first
 * failed check. ParseObject tests size, then nesting, then syntax, so the cheap tests come before
 * the parser runs. ReadPayload then picks out members one at a time, its numbers through Integer,
 * while ReadDocument leaves the fields to UserDocuments::ReadPublic. No state is kept between
 * calls.
 */
#include "controller/backend/FriendInput.h"

#include "controller/backend/UserDocuments.h"
#include "platform/json/Record.h"

#include <fmt/format.h>

#include <limits>

namespace Vorn::Controller::Backend {

using Platform::Error;
using Platform::Result;

namespace {

// An integer member within [min, max]; big unsigned values saturate to max when saturate is set.
std::optional<int64_t> Integer(const Json::Value& object, const char* key, int64_t min, int64_t max,
                               bool saturate = false) {
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        // The parser stores non-negative integers as unsigned, so max is compared as uint64_t
        // before the cast: 9223372036854775808 is one above the int64_t maximum and gives that
        // maximum with saturate, or none without.
        if (value > static_cast<uint64_t>(max)) return saturate ? std::optional<int64_t>(max) : std::nullopt;
        return static_cast<int64_t>(value);
    }
    // Integers beyond 64 bits are read as floating point; only those can saturate.
    if (it->is_number_float() && saturate && it->get<double>() >= static_cast<double>(max)) return max;
    // A number written 3.0 is floating point to the parser and ends here, as do strings and null.
    if (!it->is_number_integer()) return std::nullopt;
    const auto value = it->get<int64_t>();
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<Json::Value> ParseObject(std::string_view text, size_t maxBytes, std::string& why) {
    if (text.size() > maxBytes) {
        why = fmt::format("{} bytes, more than {}", text.size(), maxBytes);
        return std::nullopt;
    }
    if (!FriendInput::WithinDepth(text, FriendInput::MaxDepth)) {
        why = "nested too deeply";
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value instead of a throw.
    auto json = Json::Value::parse(text, nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    return json;
}

Error Refused(std::string what) { return Error{std::move(what)}; }

}  // namespace

bool FriendInput::WithinDepth(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Stops at the opening bracket that goes too deep: with maxDepth 2, [[[ fails at the
            // third.
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

Result<InboxPayload> FriendInput::ReadPayload(std::string_view text) {
    std::string why;
    auto json = ParseObject(text, MaxPayloadBytes, why);
    if (!json) return Refused("payload " + why);
    InboxPayload payload;
    auto action = Integer(*json, "action", 0, 2);
    if (!action) return Refused("payload has no known action");
    payload.action = static_cast<InboxAction>(*action);
    if (payload.action == InboxAction::Attack) {
        auto it = json->find("attack");
        if (it == json->end() || !it->is_object()) return Refused("attack payload has no attack");
        const auto& attack = *it;
        auto slot = Integer(attack, "slot", 0, 4);
        auto mode = Integer(attack, "mode", 0, 1);
        auto payout = Integer(attack, "payout", 0, std::numeric_limits<int64_t>::max(), true);
        auto shielded = attack.find("isShielded");
        // The optionals are tested before any is dereferenced; when several members are bad, the
        // slot is named first.
        if (!slot) return Refused("attack slot is not 0 to 4");
        if (!mode) return Refused("attack mode is not 0 or 1");
        if (!payout) return Refused("attack payout is not a number of 0 or more");
        if (shielded == attack.end() || !shielded->is_boolean()) return Refused("attack isShielded is not a boolean");
        payload.attack = Model::AttackEvent{static_cast<int32_t>(*slot), *payout, static_cast<Model::InteractionMode>(*mode),
                                            shielded->get<bool>()};
    } else if (payload.action == InboxAction::AppsfylerInvite) {
        auto it = json->find("appsflyerInvite");
        // The channel is optional: without a string there the payload is still accepted, with
        // appsflyerInvite left as it was created.
        if (it != json->end() && it->is_object()) {
            auto channel = it->find("channel");
            if (channel != it->end() && channel->is_string())
                payload.appsflyerInvite = AppsflyerInviteAcceptedEvent{channel->get<std::string>()};
        }
    }
    return payload;
}

Result<Model::FriendPublicState> FriendInput::ReadDocument(std::string_view text, int32_t levelCount) {
    std::string why;
    // The parsed object is dropped: this call applies the size, nesting and shape limits, and
    // ReadPublic gets the text itself.
    if (!ParseObject(text, MaxDocumentBytes, why)) return Refused("document " + why);
    // The same checks as a fetched copy of the player's own document.
    auto document = UserDocuments::ReadPublic(text, levelCount);
    if (!document) return Refused("document: " + document.ErrorMessage());
    Model::FriendPublicState state;
    state.Stars = document->Stars;
    state.Level = document->Level;
    state.Coins = document->Coins;
    state.Shields = document->Shields;
    // Indexes the document by the size of state.States, so it relies on ReadPublic having let
    // through no fewer states.
    for (size_t i = 0; i < state.States.size(); ++i) state.States[i] = document->Characters.States[i];
    return state;
}

}  // namespace Vorn::Controller::Backend
