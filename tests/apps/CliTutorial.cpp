/*
 * Plays through the tutorial by asking the running process which command the current step wants,
 * filling in that command's argument and sending it, until nothing more is asked. The choice of
 * commands thus comes from the answers, and only the arguments are decided here.
 */
#include "apps/CliTutorial.h"

#include "apps/CliSession.h"

#include <gtest/gtest.h>

namespace Vorn::Testing {

std::vector<int> PlayTutorial(CliSession& cli) {
    using JsonValue = nlohmann::ordered_json;
    auto Command = [](const char* name) { return JsonValue{{"cmd", name}}; };
    std::vector<int> steps;
    int shots = 0;
    // The limit of 60 rounds ends the loop even if a step never moves on.
    for (int guard = 0; guard < 60; ++guard) {
        const auto asked = cli.Ask(Command("tutorial"));
        if (asked.is_discarded() || asked["asks"].is_null()) break;
        steps.push_back(asked["step"]);
        const std::string asks = asked["asks"];
        JsonValue command = Command(asks.c_str());
        if (asks == "tap") command["name"] = asked["widget"];
        // The targets go round from 0 to 4, so a sixth shot aims at 0 again.
        if (asks == "shoot") command["index"] = shots++ % 5;
        if (asks == "upgrade") command["index"] = 0;
        if (asks == "stage") {
            // The step asks for a change of stage, so the current one is looked up and the other
            // is named.
            const auto state = cli.Ask(Command("state"));
            command["name"] = state["stage"] == "SlotMachine" ? "Territory" : "SlotMachine";
        }
        const auto answer = cli.Ask(command);
        EXPECT_EQ(answer["ok"], true) << "step " << asked["step"] << ": " << command.dump() << " -> " << answer.dump();
        if (answer["ok"] != true) break;
    }
    return steps;
}

}  // namespace Vorn::Testing
