#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Vorn::Model {
struct PaylineCombination;
struct ResourcePayout;
}

namespace Vorn::Cli {

// One answer line: "ok" first, then the command's fields (or "error").
using Answer = nlohmann::ordered_json;

Answer Ok();
Answer Fail(std::string error);

// {"Resource":"Coin","Payout":500}: the resource by name.
nlohmann::ordered_json PayoutJson(const Model::ResourcePayout& payout);
// The combination's record with its category and amount by name:
// {"Left":"coin","Middle":"coin","Right":"bolt","TargetCombo":{"Category":"Coin","IsEvent":false,"Amount":"Two"}}
nlohmann::ordered_json CombinationJson(const Model::PaylineCombination& combination);

}  // namespace Vorn::Cli
