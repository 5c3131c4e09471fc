#include "vorn-cli/Session.h"

#include "platform/services/DeviceServices.h"

#include "Scenes.h"
#include "common/GameSetup.h"
#include "controller/ISceneTransitionHandler.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/log/Log.h"
#include "view/ui/LoginScreen.h"

#include <cmath>

namespace Vorn::Cli {

namespace {

Apps::GameRuntime::Options RuntimeOptions(const Apps::GameSetup& setup, std::optional<uint64_t> seed,
                                          bool guideTutorial, const std::string& audioFile) {
    Apps::GameRuntime::Options options;
    options.guideTutorial = guideTutorial;
    options.audioFile = audioFile;
    options.seed.Seed = seed;
    options.dataFolder = setup.DataFolder().empty() ? "." : setup.DataFolder();
    options.servicesFolder = setup.ServicesFolder();
    options.sealer = setup.Sealer();
    options.offline = setup.Offline();
    return options;
}

}  // namespace

Session::Session(Apps::GameSetup& setup, std::optional<uint64_t> seed, bool guideTutorial, const std::string& audioFile)
    : _setup(setup),
      _backend(540, 960, FrameTime),
      _runtime(_backend, setup.Clock(), setup.Store(), setup.Assets(), &Content::RegisterScenes,
               RuntimeOptions(setup, seed, guideTutorial, audioFile)) {
    if (auto* clock = VirtualClock()) _clockStart = clock->NowMilliseconds();
    _runtime.Start();
    // Commands begin once the login road has entered the Game scene or shows the update prompt, or
    // after the budget when it waits for something else (a backend that does not answer).
    if (!RunLoginRoad(StartFrameBudget))
        Platform::Log::Warning("vorn-cli: the start did not leave scene \"{0}\"", SceneName());
}

View::UI::LoginScreen* Session::LoginScreenView() {
    if (SceneName() != "Launch") return nullptr;
    return _runtime.Engine().Scenes().ActiveScene().FindComponent<View::UI::LoginScreen>();
}

bool Session::ShowsUpdatePrompt() {
    if (SceneName() != "Launch") return false;
    auto* prompt = _runtime.Engine().Scenes().ActiveScene().Find("UpdatePrompt");
    return prompt && prompt->ActiveInHierarchy();
}

void Session::FinishRequests() {
    // A few frames: an answer may send a request of its own (a registration's first save).
    constexpr int MostFrames = 10;
    RunUntil(
        [this] {
            auto* http = App().TryResolve<Platform::Http::CurlHttpClient>();
            auto* graph = _runtime.Devices().Http;
            return (!http || http->PendingCount() == 0) && (!graph || graph->PendingCount() == 0);
        },
        MostFrames);
}

bool Session::RunLoginRoad(int budget) {
    auto done = [this] {
        return (SceneSettled() && !SceneName().empty() && SceneName() != "Launch") || ShowsUpdatePrompt();
    };
    // A new player chooses to play as a guest, once, as soon as the screen offers it.
    bool tapped = false;
    auto tapGuest = [this, &tapped] {
        if (tapped) return;
        auto* screen = LoginScreenView();
        auto* buttons = _runtime.Engine().Scenes().ActiveScene().Find("GuestButton");
        auto* button = buttons ? buttons->GetComponent<Platform::Engine::Button>() : nullptr;
        if (screen && button && buttons->ActiveInHierarchy() && button->Interactable()) tapped = button->Click();
    };
    return RunUntil(
               [&] {
                   if (done()) return true;
                   tapGuest();
                   return false;
               },
               budget)
        .has_value();
}

Session::~Session() = default;

Platform::IPreferenceStore& Session::Store() { return _setup.Store(); }

Platform::ManualClock* Session::VirtualClock() { return _setup.VirtualClock(); }

void Session::Frame() {
    ++_frames;
    if (auto* clock = VirtualClock())
        clock->Set(_clockStart + static_cast<int64_t>(std::llround(static_cast<double>(_frames) * 1000.0 * FrameTime)));
    // Requests sent in a frame are answered in the next one, however fast the network: frame counts
    // repeat from run to run. Only the tool waits here; the game's own frames never do.
    if (auto* http = App().TryResolve<Platform::Http::CurlHttpClient>()) http->WaitForAnswers(NetworkWaitMs);
    // The Facebook SDK's calls to the social graph, likewise.
    if (auto* graph = _runtime.Devices().Http) graph->WaitForAnswers(NetworkWaitMs);
    _runtime.Engine().RunFrame(FrameTime);
}

std::optional<int> Session::RunUntil(const std::function<bool()>& done, int budget) {
    for (int frames = 0;; ++frames) {
        if (done()) return frames;
        if (frames >= budget) return std::nullopt;
        Frame();
    }
}

bool Session::JumpClock(double seconds) {
    auto* clock = VirtualClock();
    if (!clock) return false;
    const auto jump = static_cast<int64_t>(std::llround(seconds * 1000.0));
    _clockStart += jump;
    clock->AdvanceMilliseconds(jump);
    return true;
}

const std::string& Session::SceneName() { return _runtime.Engine().Scenes().ActiveSceneName(); }

bool Session::SceneSettled() {
    if (_runtime.Engine().Scenes().IsLoadPending()) return false;
    auto* handler = App().TryResolve<Controller::ISceneTransitionHandler>();
    return !handler || !handler->IsInTransition();
}

bool Session::QuitRequested() { return _quit || _runtime.Engine().App().IsQuitRequested(); }

}  // namespace Vorn::Cli
