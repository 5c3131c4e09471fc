#pragma once

#include "platform/Result.h"
#include "platform/engine/core/AndroidBridge.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/EngineServices.h"
#include "platform/engine/core/EngineSettings.h"
#include "platform/engine/core/FixedStepClock.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/PointerDispatcher.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/SceneRenderer.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/routine/RoutineScheduler.h"
#include "platform/engine/scene/SceneManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine {

class IBackend;
class IFrameObserver;

// Our engine: the frame loop over the scenes, with time, input, routines, sprites and drawing.
// It runs on the thread that calls RunFrame (the main thread) and owns everything it hands out;
// the back end is the caller's and must outlive the engine.
//
// One frame (RunFrame), in order:
//  1. the back end's events are polled and the queued input applied (key state of this frame);
//  2. time advances (the frame time capped, then scaled);
//  3. focus and pause changes reach the components;
//  4. a requested scene load completes (unload, build, hooks, Awake/OnEnable, SceneLoaded);
//  5. Start of components waiting for it;
//  6. the fixed steps due: FixedUpdate of every component, then routines waiting for a fixed step;
//  7. pointer events reach the objects under the pointer;
//  8. Update, then LateUpdate (animators, layouts);
//  9. routines waiting for frames, seconds or conditions;
// 10. frame observers (the app's ticks);
// 11. objects destroyed during the frame are destroyed and freed;
// 12. with a window: the frame's draw list is made and the back end draws and shows it; a
//     requested screenshot is painted from the same list by the software painter and written (the
//     window's F12 key asks for one, as screenshot-<frame>.png in the working folder). Without a
//     window nothing is drawn unless a screenshot was asked for.
//
// An idle frame allocates no memory.
class Engine {
public:
    explicit Engine(IBackend& backend, EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `frameTime` real seconds.
    void RunFrame(double frameTime);
    // One frame with the back end's frame time.
    void RunFrame();
    // Frames until the application quits (or `maxFrames` frames when not 0); returns the count.
    uint64_t Run(uint64_t maxFrames = 0);

    Time& GetTime() { return _time; }
    Input& GetInput() { return _input; }
    SceneManager& Scenes() { return _scenes; }
    SpriteRegistry& Sprites() { return _sprites; }
    Application& App() { return _application; }
    AndroidBridge& Android() { return _android; }
    RoutineScheduler& Routines() { return _routines; }
    PointerDispatcher& Pointers() { return _dispatcher; }
    Screen& GetScreen() { return _screen; }
    SceneRenderer& Renderer() { return _renderer; }
    EngineServices& Services() { return _services; }
    IBackend& Backend() { return _backend; }

    // The length of a fixed step in game seconds (refused and logged when not positive).
    void SetFixedStep(double seconds);
    void SetMaxFixedStepsPerFrame(int steps) { _clock.SetMaxStepsPerFrame(steps); }
    const FixedStepClock& Clock() const { return _clock; }

    // Draws the current state of the scenes into the engine's frame buffer (screen size) now,
    // with the software painter.
    const Texture& RenderFrame();
    // The last frame the software painter drew (screenshots, RenderFrame).
    const Texture& LastFrame() const { return _frame; }
    // The draw list of the last frame made (shown by a window, or painted for a screenshot).
    const DrawList& LastDrawList() const { return _drawList; }
    // Draws now and writes the frame as PNG.
    Status SaveScreenshot(const std::string& path);
    // Writes the next drawn frame as PNG (the window's F12 key); headless draws for it at the end
    // of the next frame.
    void RequestScreenshot(std::string path);

    // The observer must outlive the engine or be removed first.
    void AddFrameObserver(IFrameObserver& observer);
    void RemoveFrameObserver(IFrameObserver& observer);

private:
    void DeliverApplicationChanges();
    // Paints the current draw list into the frame buffer.
    void PaintDrawList();

    IBackend& _backend;
    EngineSettings _settings;
    Time _time;
    FixedStepClock _clock;
    Input _input;
    Screen _screen;
    Application _application;
    AndroidBridge _android;
    SpriteRegistry _sprites;
    RoutineScheduler _routines;
    // Services before the scenes: the scenes keep a reference to the bundle.
    EngineServices _services;
    SceneManager _scenes;
    SceneRenderer _renderer;
    PointerDispatcher _dispatcher;
    std::vector<IFrameObserver*> _observers;
    std::vector<Application::Change> _changes;
    DrawList _drawList;
    Texture _frame;
    std::string _screenshotPath;
    bool _inFrame = false;
};

}  // namespace Vorn::Platform::Engine
