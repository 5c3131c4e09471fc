/*
 * Builds the JSON pieces of the command line's replies: the success and failure envelopes, and the
 * game values placed in them. EnumJson turns enumerators into readable names for both value
 * converters.
 */
#include "vorn-cli/Answer.h"

#include "model/PaylineCombination.h"
#include "model/ResourcePayout.h"
#include "platform/json/Record.h"

namespace Vorn::Cli {

namespace {

// The enumerator's name; a value without one (damaged storage) as its number.
template <Json::NamedEnum E>
nlohmann::ordered_json EnumJson(E value) {
    const auto name = Json::EnumName(value);
    // A stored value of 99 with no enumerator is shown as 99, so the reply still says what was
    // there.
    if (name.empty()) return static_cast<std::underlying_type_t<E>>(value);
    return std::string(name);
}

}  // namespace

Answer Ok() { return Answer{{"ok", true}}; }

Answer Fail(std::string error) { return Answer{{"ok", false}, {"error", std::move(error)}}; }

nlohmann::ordered_json PayoutJson(const Model::ResourcePayout& payout) {
    return {{"Resource", EnumJson(payout.Resource)}, {"Payout", payout.Payout}};
}

nlohmann::ordered_json CombinationJson(const Model::PaylineCombination& combination) {
    const auto& combo = combination.TargetCombo;
    // Braced pairs that each start with a string become a JSON object, here with a nested one for
    // TargetCombo.
    return {{"Left", combination.Left},
            {"Middle", combination.Middle},
            {"Right", combination.Right},
            {"TargetCombo",
             {{"Category", EnumJson(combo.Category)}, {"IsEvent", combo.IsEvent}, {"Amount", EnumJson(combo.Amount)}}}};
}

}  // namespace Vorn::Cli
