#pragma once

#include "art/SpriteFactory.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "support/AppFixture.h"
#include "view/territory/CharacterView.h"

#include <memory>
#include <string>

namespace Vorn::Testing {

// The app-wide composition (AppFixture) plus a headless engine of the game's screen size, for the
// territory views: their objects live in the engine's start-up scene and wake at once.
class TerritoryViewFixture : public AppFixture {
protected:
    static constexpr float CharacterWidth = 100.0f;
    static constexpr float CharacterHeight = 160.0f;

    void SetUp() override {
        Start();
        Content::SpriteFactory::RegisterAll(engine.Sprites());
        recorder = std::make_unique<Platform::FlowGraph::SignalRecorder>(FlowHub());
    }

    Platform::Engine::Scene& Scene() { return engine.Scenes().ActiveScene(); }
    Platform::FlowGraph::FlowSignalHub& FlowHub() { return Get<Platform::FlowGraph::FlowSignalHub>(); }
    void Frames(int n, double frameTime = 0.1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(frameTime);
    }

    // A character view with its parts as the scenes build them: two pictures, a stretched mask,
    // four lock markers anchored at the picture's left edge and three dotted lines.
    View::Territory::CharacterView& MakeCharacter(const std::string& name,
                                                  Platform::Engine::GameObject* parent = nullptr) {
        using namespace Platform::Engine;
        GameObject& root = Scene().CreateObject(name, parent);
        root.Transform().SetSizeDelta({CharacterWidth, CharacterHeight});
        auto& view = root.AddComponent<View::Territory::CharacterView>();
        auto picture = [&](const char* part) -> Image& {
            GameObject& o = Scene().CreateObject(part, &root);
            o.Transform().Stretch();
            return o.AddComponent<Image>();
        };
        view._backgroundImg = &picture("Background");
        view._normalImg = &picture("Normal");
        GameObject& mask = Scene().CreateObject("LockedMask", &root);
        mask.Transform().Stretch();
        view._characterLockedMask = &mask;
        for (int m = 0; m < 4; ++m) {
            GameObject& lock = Scene().CreateObject("Lock" + std::to_string(m), &root);
            lock.Transform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            lock.Transform().SetAnchoredPosition({0.0f, 12.0f});
            view._levelLocks.push_back(&lock);
        }
        for (int k = 0; k < 3; ++k) view._dottedLines.push_back(&Scene().CreateObject("Line" + std::to_string(k), &root));
        view._nameText = &Scene().CreateObject("Name", &root).AddComponent<Text>();
        return view;
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    std::unique_ptr<Platform::FlowGraph::SignalRecorder> recorder;
};

}  // namespace Vorn::Testing
