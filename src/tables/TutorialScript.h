#pragma once

#include "platform/json/Record.h"
#include "tables/TutorialStep.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace Vorn::Tables {

// The tutorial's script (assets/TutorialScript.json): its steps in order. The step after the last
// one is the completed tutorial.
struct TutorialScript {
    std::vector<TutorialStep> Steps;

    VORN_FIELDS(TutorialScript, Steps)

    // The entry of `step`, or null when the script has none (not started, complete, or a number
    // between entries).
    const TutorialStep* Find(int32_t step) const {
        for (const auto& entry : Steps)
            if (entry.Step == step) return &entry;
        return nullptr;
    }
    // The entry that plays after `entry` (one of Steps), or null after the last.
    const TutorialStep* After(const TutorialStep& entry) const {
        for (size_t i = 0; i + 1 < Steps.size(); ++i)
            if (&Steps[i] == &entry) return &Steps[i + 1];
        return nullptr;
    }

    template <typename Reader>
    void Validate(Reader& reader) const {
        static constexpr std::array Commands{"spin", "bet", "shoot", "finish", "stage", "upgrade", "tap"};
        static constexpr std::array Endings{"Tap", "SpinStopped", "Stage", "Upgraded", "Shot"};
        static constexpr std::array SceneNames{"Game", "Attack", "Raid"};
        if (Steps.empty()) reader.FailAt("Steps", "must hold at least one step");
        int32_t previous = 0;
        for (size_t i = 0; i < Steps.size(); ++i) {
            const auto& s = Steps[i];
            const std::string at = "Steps[" + std::to_string(i) + "].";
            // 1 starts the tutorial and 30 completes it; the script plays in between, in order.
            if (s.Step <= previous || s.Step >= 30) reader.FailAt(at + "Step", "must rise from 1 and stay below 30");
            if (i == 0 && s.Step != 1) reader.FailAt(at + "Step", "the first step is 1");
            previous = s.Step;
            auto among = [](const auto& names, const std::string& value) {
                return std::find(names.begin(), names.end(), value) != names.end();
            };
            if (!among(SceneNames, s.Scene)) reader.FailAt(at + "Scene", "must be Game, Attack or Raid");
            if (!among(Commands, s.Asks)) reader.FailAt(at + "Asks", "must name a command that plays a step");
            if (!among(Endings, s.Until)) reader.FailAt(at + "Until", "must be Tap, SpinStopped, Stage, Upgraded or Shot");
            if (s.Widget.empty()) reader.FailAt(at + "Widget", "must name the widget the step points at");
            if (s.Until == "Shot" && (s.Argument.empty() || s.Argument.size() > 1 || s.Argument[0] < '1' || s.Argument[0] > '5'))
                reader.FailAt(at + "Argument", "the shots a step waits for: 1 to 5");
            if (s.QueueCategory.empty() != s.QueueAmount.empty())
                reader.FailAt(at + "QueueAmount", "a queued combination needs both its category and amount");
        }
    }
};

}  // namespace Vorn::Tables
