#pragma once

#include "common/GameRuntime.h"
#include "platform/engine/core/HeadlessBackend.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Vorn::Apps {
class GameSetup;
}
namespace Vorn::Platform {
class IPreferenceStore;
class ManualClock;
}
namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::View::UI {
class LoginScreen;
}

namespace Vorn::Cli {

// The whole game on the headless engine, driven frame by frame by the commands of one `run`.
// Frames last 1/60 s of game time; with a virtual clock the device clock moves by the same
// amount before every frame, so a run with a seed and a start time repeats exactly.
class Session {
public:
    static constexpr double FrameTime = 1.0 / 60.0;
    // How long the start (the Launch scene and onwards) may take before the commands are read.
    static constexpr int StartFrameBudget = 600;
    // The longest a frame waits for the answers of requests under way: beyond the HTTP client's
    // own time-out, so a request always ends in time.
    static constexpr int NetworkWaitMs = 35'000;

    // guideTutorial: the tutorial leads a player who has not completed it (the run's --tutorial).
    // `audioFile`: where the game's sound is written (WAV); empty: nowhere.
    Session(Apps::GameSetup& setup, std::optional<uint64_t> seed, bool guideTutorial = false,
            const std::string& audioFile = "");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Apps::GameRuntime& Runtime() { return _runtime; }
    Platform::Engine::Engine& Engine() { return _runtime.Engine(); }
    // The app-wide container: the player's own state, whatever scene is loaded.
    Platform::DI::Container& App() { return _runtime.AppContainer(); }
    // The loaded scene's container, or null between scenes.
    Platform::DI::Container* SceneContainer() { return _runtime.Scenes().Active(); }
    Platform::IPreferenceStore& Store();
    // Null unless the run has a start time.
    Platform::ManualClock* VirtualClock();

    // One frame; the virtual clock first moves on by a frame.
    void Frame();
    // Frames until done() holds (tested before every frame, so a condition that holds already
    // costs none) or `budget` frames have run. Returns the frames run, or none on the budget.
    std::optional<int> RunUntil(const std::function<bool()>& done, int budget);
    // Moves the virtual clock on at once, as when the application was away; false without one.
    bool JumpClock(double seconds);

    int64_t FrameCount() const { return _frames; }

    // The active scene's name ("" before the first load).
    const std::string& SceneName();
    // No scene load requested or running, through the engine or the game's scene switch.
    bool SceneSettled();

    // Runs frames along the login screen's road (a new player plays as a guest) until the Game scene
    // is entered or the update prompt shows; false after `budget` frames.
    bool RunLoginRoad(int budget);
    // The login screen of the loaded Launch scene, or null.
    View::UI::LoginScreen* LoginScreenView();
    bool ShowsUpdatePrompt();
    // Runs frames until no request is under way (at most a few, each waiting for its answers).
    void FinishRequests();

    // The player asked to leave (the quit command, or the game closed itself).
    bool QuitRequested();
    void RequestQuit() { _quit = true; }

private:
    Apps::GameSetup& _setup;
    Platform::Engine::HeadlessBackend _backend;
    Apps::GameRuntime _runtime;
    int64_t _frames = 0;
    int64_t _clockStart = 0;  // the virtual clock at frame 0, with every jump added
    bool _quit = false;
};

}  // namespace Vorn::Cli
