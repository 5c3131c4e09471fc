#pragma once

#include "platform/json/Record.h"
#include "vocabulary/Scenes.h"

#include <string_view>

namespace Vorn::Signals {

// Fired when the scene of a switch has loaded.
struct SceneTransitioned {
    static constexpr std::string_view SignalName = "SceneTransitioned";

    Vorn::Controller::Scenes FromScene = Vorn::Controller::Scenes::Game;  // the scene that was left
    Vorn::Controller::Scenes ToScene = Vorn::Controller::Scenes::Game;  // the scene that has loaded

    constexpr SceneTransitioned() = default;
    constexpr SceneTransitioned(Vorn::Controller::Scenes fromScene, Vorn::Controller::Scenes toScene)
        : FromScene(fromScene), ToScene(toScene) {}

    bool operator==(const SceneTransitioned&) const = default;

    VORN_FIELDS(SceneTransitioned, FromScene, ToScene)
};

}  // namespace Vorn::Signals
