#pragma once

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Scene.h"
#include "vorn-cli/Session.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace Vorn::View {
class SceneTransition;
}
namespace Vorn::View::SlotMachine {
class SlotMachine;
}
namespace Vorn::View::UI {
class SpinButton;
}

namespace Vorn::Cli {

// The views of the loaded scene that commands drive or read, found among the scene's objects.
namespace GameViews {

// The component of type T in the active scene when that is `scene`, while no load is under way
// (the objects of a scene being left are gone or about to go).
template <typename T>
T* Find(Session& session, std::string_view scene) {
    auto& scenes = session.Engine().Scenes();
    if (scenes.IsLoadPending() || scenes.ActiveSceneName() != scene) return nullptr;
    return scenes.ActiveScene().FindComponent<T>();
}

// The Game scene's stage switch, slot machine view and spin button; null in every other scene.
View::SceneTransition* StageSwitch(Session& session);
View::SlotMachine::SlotMachine* Machine(Session& session);
View::UI::SpinButton* SpinButton(Session& session);

// "SlotMachine" or "Territory" in the Game scene; null elsewhere.
nlohmann::ordered_json StageName(Session& session);
// The three symbol names the reels show on the payline, left to right; null outside the Game scene.
nlohmann::ordered_json ReelSymbols(Session& session);

// Taps the middle of an object's rectangle; the tap reaches the game in the next frame. False when
// the object is not shown, so no tap could reach it.
bool Tap(Session& session, const Platform::Engine::GameObject& object);
// Runs frames until the object is shown, at most `budget`; the frames run, or none when it stays
// hidden or goes.
std::optional<int> WaitUntilShown(Session& session, Platform::Engine::GameObject& object, int budget);

}  // namespace GameViews

}  // namespace Vorn::Cli
