#include "vorn-cli/Session.h"

#include "Scenes.h"
#include "common/GameSetup.h"
#include "controller/ISceneTransitionHandler.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

#include <cmath>

namespace Vorn::Cli {

namespace {

Apps::GameRuntime::Options RuntimeOptions(const Apps::GameSetup& setup, std::optional<uint64_t> seed) {
    Apps::GameRuntime::Options options;
    options.seed.Seed = seed;
    options.dataFolder = setup.DataFolder().empty() ? "." : setup.DataFolder();
    options.servicesFolder = setup.DataFolder();
    return options;
}

}  // namespace

Session::Session(Apps::GameSetup& setup, std::optional<uint64_t> seed)
    : _setup(setup),
      _backend(540, 960, FrameTime),
      _runtime(_backend, setup.Clock(), setup.Store(), setup.Assets(), &Content::RegisterScenes,
               RuntimeOptions(setup, seed)) {
    if (auto* clock = VirtualClock()) _clockStart = clock->NowMilliseconds();
    _runtime.Start();
    // The start scene moves on by itself; commands begin once that road has settled, or after the
    // budget when it waits for something (a screen that wants the player).
    const auto settled = RunUntil(
        [this] { return SceneSettled() && !SceneName().empty() && SceneName() != "Launch"; }, StartFrameBudget);
    if (!settled) Platform::Log::Warning("vorn-cli: the start did not leave scene \"{0}\"", SceneName());
}

Session::~Session() = default;

Platform::IPreferenceStore& Session::Store() { return _setup.Store(); }

Platform::ManualClock* Session::VirtualClock() { return _setup.VirtualClock(); }

void Session::Frame() {
    ++_frames;
    if (auto* clock = VirtualClock())
        clock->Set(_clockStart + static_cast<int64_t>(std::llround(static_cast<double>(_frames) * 1000.0 * FrameTime)));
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
