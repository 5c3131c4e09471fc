#pragma once

#include "controller/IRandom.h"
#include "game/SlotMachineContent.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "tables/ReelSettings.h"
#include "tables/SymbolHelper.h"
#include "utility/RandomUtil.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SymbolObject.h"

#include <string>
#include <vector>

namespace Vorn::Testing {

// The reels never draw from the rules' generator; any answer will do.
class UnusedRandom final : public Controller::IRandom {
public:
    int32_t NextInt() override { return 0; }
    int32_t NextInt(int32_t min, int32_t) override { return min; }
    double NextDouble() override { return 0.0; }
};

// Reels on a headless engine of the game's screen, over a symbol set "s0" … "s<n-1>" whose
// sprites are plain squares of distinct colours. One frame of FixedStep runs exactly one fixed
// step, so a reel's routine moves once per Frame().
class ReelRig {
public:
    static constexpr float FixedStep = 0.02f;
    static constexpr float ReelWidth = 140.0f;
    static constexpr float ReelHeight = 360.0f;

    explicit ReelRig(int symbolCount = 7) {
        engine.SetFixedStep(FixedStep);
        SetSymbolCount(symbolCount);
    }

    void SetSymbolCount(int count) {
        symbols.Sprites.clear();
        for (int i = 0; i < count; ++i) {
            std::string name = "s" + std::to_string(i);
            engine.Sprites().Add(name, Platform::Engine::Texture(
                                           4, 4, Platform::Engine::Color::FromBytes(40 + 15 * i, 200 - 12 * i, 90 + 9 * i)));
            symbols.Sprites.push_back(name);
        }
    }

    Platform::Engine::Scene& Scene() { return engine.Scenes().ActiveScene(); }

    // A reel with the tuning applied, injected, awake; its strip laid out with `paylineSprite`.
    View::SlotMachine::Reel& MakeReel(const Tables::ReelSettings& settings, const std::string& paylineSprite = "s0",
                                      const std::string& name = "Reel") {
        using namespace Platform::Engine;
        GameObject& object = Scene().CreateObject(name);
        object.SetActive(false);  // wakes below, with its editor fields set
        object.Transform().SetSizeDelta({ReelWidth, ReelHeight});
        object.AddComponent<RectMask>();
        auto& reel = object.AddComponent<View::SlotMachine::Reel>();
        Apply(reel, settings);
        reel._symbolTemplate = [](GameObject& symbol) {
            symbol.SetName("Symbol");
            symbol.Transform().SetSizeDelta({100.0f, 100.0f});
            symbol.AddComponent<Image>();
            symbol.AddComponent<View::SlotMachine::SymbolObject>();
        };
        reel.Init(symbols, random);
        object.SetActive(true);
        reel.SetStartSymbols(paylineSprite);
        return reel;
    }

    static void Apply(View::SlotMachine::Reel& reel, const Tables::ReelSettings& s) {
        Content::ApplyTuning(reel, s);
        reel.OnSpinDurationParamUpdate();
    }

    void Frame() { engine.RunFrame(FixedStep); }
    // Frames until no reel of the list spins; the number run, or -1 when `cap` was reached.
    int RunUntilStopped(const std::vector<View::SlotMachine::Reel*>& reels, int cap = 5000) {
        for (int frames = 0; frames < cap; ++frames) {
            bool spinning = false;
            for (auto* reel : reels) spinning = spinning || reel->IsSpinning();
            if (!spinning) return frames;
            Frame();
        }
        return -1;
    }

    Platform::Engine::HeadlessBackend backend{540, 960};
    Platform::Engine::Engine engine{backend};
    Tables::SymbolHelper symbols;
    UnusedRandom random;
};

}  // namespace Vorn::Testing
