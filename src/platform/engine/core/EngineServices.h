#pragma once

namespace Vorn::Platform::Engine {

class AndroidBridge;
class Application;
class Input;
class RoutineScheduler;
class SceneManager;
class SceneRenderer;
class Screen;
class SpriteRegistry;
class Time;

// The engine's services as one bundle of references, handed to every scene (and through it to
// every object and component). The engine owns all of them and outlives every scene.
struct EngineServices {
    Time& time;
    Input& input;
    RoutineScheduler& routines;
    SpriteRegistry& sprites;
    Application& application;
    AndroidBridge& android;
    SceneManager& scenes;
    Screen& screen;
    SceneRenderer& renderer;
};

}  // namespace Vorn::Platform::Engine
