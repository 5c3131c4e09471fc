/*
 * Drives the frame loop: each frame takes input and time from the back end, runs the scenes,
 * routines and observers, and then draws if a window or a screenshot needs it. Time and the
 * fixed-step clock each hold the step length and are kept equal here. Screenshots and RenderFrame
 * share one draw list and one frame buffer, so each painting replaces the last. The in-frame flag
 * blocks nested frames and tells observer removal when it may shrink the list.
 */
#include "platform/engine/core/Engine.h"

#include "platform/engine/core/IBackend.h"
#include "platform/engine/core/IFrameObserver.h"
#include "platform/engine/render/ImageEncoding.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Vorn::Platform::Engine {

// Members are initialised in their declaration order, so the service bundle binds references to
// the scenes and the renderer before those are constructed. Binding is all that may happen at that
// point.
Engine::Engine(IBackend& backend, EngineSettings settings)
    : _backend(backend),
      _settings(std::move(settings)),
      _clock(_settings.fixedStep, _settings.maxFixedStepsPerFrame),
      _screen(backend.ScreenWidth(), backend.ScreenHeight()),
      _application(_settings.application),
      _android(_application),
      _routines(_time),
      _services{_time, _input, _routines, _sprites, _application, _android, _scenes, _screen, _renderer},
      _scenes(_services),
      _renderer(_scenes, backend.Glyphs()),
      _dispatcher(_scenes, _time) {
    // Taken from the clock, not the settings, because the clock replaces a step that is not
    // positive with 0.02.
    _time.SetFixedDeltaTime(_clock.Step());
    _application.SetUrlOpener([this](const std::string& url) { _backend.OpenUrl(url); });
    _observers.reserve(16);
    _changes.reserve(8);
    _frame.Resize(_screen.Width(), _screen.Height());
}

Engine::~Engine() {
    // Components may stop routines or read services while they are destroyed: scenes go first.
    _scenes.UnloadAll();
    _routines.StopAll();
}

void Engine::SetFixedStep(double seconds) {
    _time.SetFixedDeltaTime(seconds);
    // Reads the step back from Time, so the clock gets the value Time actually holds.
    _clock.SetStep(_time.FixedDeltaTimeExact());
}

void Engine::RunFrame() { RunFrame(_backend.FrameTime()); }

void Engine::RunFrame(double frameTime) {
    if (_inFrame) {
        Log::Error("Engine: RunFrame called from within a frame");
        return;
    }
    _inFrame = true;
    _backend.PollEvents(_input, _application);
    _screen.SetSize(_backend.ScreenWidth(), _backend.ScreenHeight());
    _input.BeginFrame();

    _time.BeginFrame(frameTime);
    // Code holding the services can change the step through Time directly; the clock picks that up
    // here, before it counts this frame's steps.
    if (_clock.Step() != _time.FixedDeltaTimeExact()) _clock.SetStep(_time.FixedDeltaTimeExact());
    DeliverApplicationChanges();

    _scenes.CompletePendingLoad();
    _scenes.RunStarts();

    // With a step of 0.02 and a scaled delta of 0.05, two steps run and 0.01 is carried over. A
    // frame shorter than the step may run none.
    const int steps = _clock.Advance(_time.DeltaTimeExact());
    for (int i = 0; i < steps; ++i) {
        _time.BeginFixedStep();
        _scenes.RunFixedUpdate(_time.FixedDeltaTime());
        _routines.ResumeFixedStep();
        _time.EndFixedStep();
    }

    _dispatcher.Process(_input);
    _scenes.RunUpdate(_time.DeltaTime());
    _scenes.RunLateUpdate(_time.DeltaTime());
    _routines.ResumeFrame();

    // Indexing and rereading the size let an observer add another during the loop: the vector may
    // reallocate, and the new one is still called this frame. Null entries are observers removed
    // during this frame.
    for (size_t i = 0; i < _observers.size(); ++i) {
        if (_observers[i]) _observers[i]->OnFrame(_time);
    }
    std::erase(_observers, nullptr);

    _scenes.ProcessDestroyed();
    _routines.Compact();

    if (_backend.TakeScreenshotRequest()) RequestScreenshot(fmt::format("screenshot-{0}.png", _time.FrameCount()));

    if (_backend.PresentsFrames() || !_screenshotPath.empty()) {
        _renderer.Build(_drawList, _screen.Bounds(), _settings.clearColor);
        if (_backend.PresentsFrames()) _backend.Present(_drawList);
        if (!_screenshotPath.empty()) {
            PaintDrawList();
            Status written = ImageEncoding::WritePng(_screenshotPath, _frame);
            if (written) {
                Log::Info("Screenshot: {0}", _screenshotPath);
            } else {
                Log::Error("Screenshot: {0}", written.ErrorMessage());
            }
            // Cleared after a failed write as well, so one request makes one attempt rather than
            // one per frame.
            _screenshotPath.clear();
        }
    }
    _inFrame = false;
}

uint64_t Engine::Run(uint64_t maxFrames) {
    uint64_t frames = 0;
    // The quit flag is tested before each frame, so a quit during a frame lets it finish, and one
    // requested beforehand gives a count of 0.
    while (!_application.IsQuitRequested() && (maxFrames == 0 || frames < maxFrames)) {
        RunFrame(_backend.FrameTime());
        ++frames;
    }
    return frames;
}

void Engine::DeliverApplicationChanges() {
    if (_application.PendingChanges().empty()) return;
    // Copy first: a component may report another change while this one is delivered.
    _changes.assign(_application.PendingChanges().begin(), _application.PendingChanges().end());
    // Must come before the loop: a change reported by a component during delivery then stays
    // queued for the next frame instead of being wiped.
    _application.ClearPendingChanges();
    for (const auto& change : _changes) {
        if (change.kind == Application::Change::Kind::Focus) {
            _scenes.BroadcastFocus(change.value);
        } else {
            _scenes.BroadcastPause(change.value);
        }
    }
    _changes.clear();
}

const Texture& Engine::RenderFrame() {
    _renderer.Build(_drawList, _screen.Bounds(), _settings.clearColor);
    PaintDrawList();
    return _frame;
}

void Engine::PaintDrawList() {
    if (_frame.Width() != _screen.Width() || _frame.Height() != _screen.Height())
        _frame.Resize(_screen.Width(), _screen.Height());
    _renderer.SoftwarePainter().Paint(_drawList, _frame);
}

Status Engine::SaveScreenshot(const std::string& path) {
    RenderFrame();
    Status written = ImageEncoding::WritePng(path, _frame);
    if (!written) Log::Error("Screenshot: {0}", written.ErrorMessage());
    return written;
}

void Engine::RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }

void Engine::AddFrameObserver(IFrameObserver& observer) {
    if (std::find(_observers.begin(), _observers.end(), &observer) == _observers.end()) _observers.push_back(&observer);
}

void Engine::RemoveFrameObserver(IFrameObserver& observer) {
    // Set to null rather than erased: removal may happen while the observers are called.
    std::replace(_observers.begin(), _observers.end(), &observer, static_cast<IFrameObserver*>(nullptr));
    // Within a frame the null stays, so indexes do not shift under the observer loop; RunFrame
    // erases it afterwards.
    if (!_inFrame) std::erase(_observers, nullptr);
}

}  // namespace Vorn::Platform::Engine
