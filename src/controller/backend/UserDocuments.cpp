/*
 * Turns the text of the two user documents into typed structs, or into an error naming what was
 * wrong. Each reader parses the text into an object, pulls the simple members through a Reader
 * that collects the first failure, and then checks the nested parts by hand. ReadRevision takes
 * the same route for a single member, but answers 0 instead of an error.
 */
#include "controller/backend/UserDocuments.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Vorn::Controller::Backend {

using Platform::Error;
using Platform::Result;

namespace {

// Reads members of one object, remembering the first failure.
class Reader {
public:
    // Keeps only a reference, so the parsed object must outlive the Reader.
    explicit Reader(const Json::Value& object) : _object(object) {}

    // Leaves out untouched when the key is missing, when the value is refused, or once an earlier
    // member has failed. A number written as 5.0 is refused, since it parses as floating point.
    template <typename Int>
    void Integer(const char* key, Int& out, Int min = std::numeric_limits<Int>::min()) {
        auto it = _object.find(key);
        if (it == _object.end() || !_error.empty()) return;
        if (!it->is_number_integer()) return Fail(key, "is not an integer");
        // Unsigned values are compared with the maximum only, so min must be 0 or below to be
        // fully enforced. For a 32-bit target with min 0, 3000000000 fails the first test and -1
        // the second.
        if (it->is_number_unsigned() ? it->template get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<Int>::max())
                                     : (it->template get<int64_t>() < static_cast<int64_t>(min) ||
                                        it->template get<int64_t>() > static_cast<int64_t>(std::numeric_limits<Int>::max())))
            return Fail(key, min == 0 ? "is negative or out of range" : "is out of range");
        out = static_cast<Int>(it->template get<int64_t>());
    }

    void Boolean(const char* key, bool& out) {
        auto it = _object.find(key);
        if (it == _object.end() || !_error.empty()) return;
        if (!it->is_boolean()) return Fail(key, "is not a boolean");
        out = it->template get<bool>();
    }

    // Returns null for a missing key and records no error. A key whose value is JSON null still
    // gives a pointer, which the caller has to tell apart.
    const Json::Value* Member(const char* key) const {
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }

    // Later failures are dropped, so a caller can read several members in a row and check
    // ErrorText once at the end.
    void Fail(const std::string& key, const char* why) {
        if (_error.empty()) _error = key + " " + why;
    }
    const std::string& ErrorText() const { return _error; }

private:
    const Json::Value& _object;
    std::string _error;
};

std::optional<Json::Value> ParseObject(std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value
    // instead of throwing.
    auto json = Json::Value::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

Result<PublicData> UserDocuments::ReadPublic(std::string_view text, int32_t levelCount) {
    auto json = ParseObject(text);
    if (!json) return Error{"the public document is not a JSON object"};
    PublicData data;
    Reader reader(*json);
    reader.Integer("Stars", data.Stars, 0);
    reader.Integer("Level", data.Level, 0);
    reader.Integer("Coins", data.Coins, int64_t{0});
    reader.Integer("Spins", data.Spins, 0);
    reader.Integer("Shields", data.Shields, 0);
    if (!reader.ErrorText().empty()) return Error{reader.ErrorText()};
    // Levels count from 0, so with 40 territories 39 is accepted and 40 is refused.
    if (data.Level >= levelCount) return Error{"Level is outside the territory table"};

    const Json::Value* characters = reader.Member("Characters");
    // The contains test must come before the lookup, because indexing a const object with a
    // missing key is undefined. Unlike the simple members, a missing States list is an error, not
    // a default.
    const Json::Value* states = characters && characters->is_object() && characters->contains("States")
                                    ? &(*characters)["States"]
                                    : nullptr;
    if (!states || !states->is_array() || states->size() != 5) return Error{"Characters.States are not five"};
    for (const auto& state : *states) {
        if (!state.is_object()) return Error{"a character state is not an object"};
        Model::CharacterState character;
        // Each state gets its own Reader, so its keys and errors stay separate from those of the
        // outer document.
        Reader stateReader(state);
        stateReader.Integer("Level", character.Level, 0);
        stateReader.Boolean("Damaged", character.Damaged);
        if (!stateReader.ErrorText().empty()) return Error{"a character's " + stateReader.ErrorText()};
        if (character.Level > 5) return Error{"a character's Level is outside 0 to 5"};
        data.Characters.States.push_back(character);
    }
    return data;
}

Result<PrivateData> UserDocuments::ReadPrivate(std::string_view text) {
    auto json = ParseObject(text);
    if (!json) return Error{"the private document is not a JSON object"};
    PrivateData data;
    Reader reader(*json);
    // No minimum is passed for these three, so negative values within 32 bits are accepted.
    reader.Integer("Revision", data.Revision);
    reader.Integer("TutorialStep", data.TutorialStep);
    reader.Integer("RevengeAmount", data.RevengeAmount);
    reader.Boolean("LoginRewardGiven", data.LoginRewardGiven);
    if (!reader.ErrorText().empty()) return Error{reader.ErrorText()};

    if (const Json::Value* name = reader.Member("Name")) {
        // A null Name is accepted and leaves the default in place, just like a missing one.
        if (name->is_string())
            data.Name = name->get<std::string>();
        else if (!name->is_null())
            return Error{"Name is not a text"};
    }
    if (const Json::Value* entries = reader.Member("StealSpinEntries")) {
        if (!entries->is_array()) return Error{"StealSpinEntries is not an array"};
        for (const auto& entry : *entries) {
            if (!entry.is_object()) return Error{"a steal-spin entry is not an object"};
            auto id = entry.find("ID");
            auto time = entry.find("LastTime");
            // The type is tested before get_ref, which would throw on a value that is not a
            // string.
            if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
                return Error{"a steal-spin entry has no ID"};
            // Whole numbers are accepted as well and converted to double.
            if (time == entry.end() || !time->is_number() || !std::isfinite(time->get<double>()))
                return Error{"a steal-spin entry's LastTime is not a finite number"};
            data.StealSpinEntries.push_back({id->get<std::string>(), time->get<double>()});
        }
    }
    return data;
}

// Looks at no other member, so a document that ReadPrivate would refuse for a bad Name can still
// report its revision. A Revision beyond 32 bits gives 0.
int32_t UserDocuments::ReadRevision(std::string_view text) {
    auto json = ParseObject(text);
    if (!json) return 0;
    int32_t revision = 0;
    Reader reader(*json);
    reader.Integer("Revision", revision);
    return reader.ErrorText().empty() ? revision : 0;
}

}  // namespace Vorn::Controller::Backend
