#pragma once

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn::Platform::Engine::Testing {

// A headless engine for tests; frames are stepped by hand.
struct EngineTest {
    // Declared first so that it outlives the engine: components write to it while they are torn down.
    std::vector<std::string> journal;
    HeadlessBackend backend{200, 100};
    Engine engine{backend};

    Scene& Active() { return engine.Scenes().ActiveScene(); }
    void Frames(int n, double frameTime = 0.1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(frameTime);
    }
};

// Writes every lifecycle call into a shared journal as "<name>.<hook>".
class Probe : public Component {
public:
    Probe(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}

    int updates = 0;
    int fixedUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        ++updates;
        Note("Update");
    }
    void FixedUpdate(float) override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* hook) { _journal.push_back(_name + "." + hook); }
    std::string _name;
    std::vector<std::string>& _journal;
};

}  // namespace Vorn::Platform::Engine::Testing
