#pragma once

#include "Scenes.h"
#include "common/GameRuntime.h"
#include "controller/PaylineTargetController.h"
#include "controller/SpinController.h"
#include "installer/GameAssets.h"
#include "model/AutoSpin.h"
#include "platform/ManualClock.h"
#include "platform/engine/core/HeadlessBackend.h"
#include "platform/json/AssetLoader.h"
#include "platform/store/GameStore.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "support/AllocationCounter.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"
#include "vocabulary/TargetCombo.h"

#include <cstdlib>
#include <stdlib.h>
#include <memory>
#include <vector>

namespace Vorn::Bench {

// The game on the headless back end in its Game scene, with energy to spare. With `autoSpin` the
// spin button spins by itself, and before each spin the next of queuedCombinations is queued (as
// the flows may; a two-of-a-kind of coins unless set), so that no attack or raid leaves the scene:
// the frames include spins, feedback and counting coins. The queueing is the benchmark's own doing
// (the automation tool's, in the game): its allocations are counted apart, in
// automationAllocations.
class GameSceneRun {
public:
    // Where the game keeps its preferences: in memory, or as the game does, in the SQLite database
    // of a data folder (with the protected values sealed), here a fresh temporary one.
    enum class StoreKind { Memory, Sqlite };

    // `window`: the back end to run on instead of the headless one (it must outlive the run).
    // `sound`: the game plays on an audio device as in its window, here SDL's dummy device, whose
    // thread pulls the mix in real time as a sound card's would (Sounding() tells whether it opened).
    explicit GameSceneRun(bool autoSpin, int warmFrames = 120, Platform::Engine::IBackend* window = nullptr,
                          StoreKind storeKind = StoreKind::Memory, bool sound = false)
        : _autoSpin(autoSpin) {
        Platform::IPreferenceStore* preferences = &store;
        if (storeKind == StoreKind::Sqlite) {
            auto opened = Platform::GameStore::Open(_folder.Path());
            if (!opened) std::abort();  // a temporary folder of our own
            _gameStore = std::move(*opened);
            preferences = &_gameStore->Store();
        }
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        if (!loaded) std::abort();  // the shipped assets are checked by the tests
        assets = std::move(*loaded);
        Apps::GameRuntime::Options options;
        options.seed.Seed = 5;
        options.startScene = "Game";
        if (sound) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            options.audioDevice = true;
        }
        runtime = std::make_unique<Apps::GameRuntime>(window ? *window : backend, clock, *preferences, *assets, &Content::RegisterScenes, options);
        runtime->AppContainer().Resolve<Model::AutoSpin>().SetIsInAutoSpinMode(autoSpin);
        runtime->AppContainer().Resolve<Controller::SpinController>().SetEnergy(1'000'000);
        runtime->Start();
        for (int i = 0; i < warmFrames; ++i) Frame();
    }
    ~GameSceneRun() { runtime.reset(); }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    void Frame() {
        const bool spinning = Spinning();
        if (_autoSpin && _wasSpinning && !spinning) {
            const size_t before = AllocationCount();
            const auto& next = queuedCombinations[_nextQueued++ % queuedCombinations.size()];
            runtime->AppContainer().Resolve<Controller::PaylineTargetController>().SetQueuedCombination(next);
            automationAllocations += AllocationCount() - before;
        }
        _wasSpinning = spinning;
        clock.AdvanceMilliseconds(17);
        runtime->Engine().RunFrame(1.0 / 60.0);
    }
    bool Sounding() { return runtime->Mixer() != nullptr; }
    bool Spinning() {
        auto* machine = Machine();
        return machine && machine->IsSpinning();
    }
    View::SlotMachine::SlotMachine* Machine() {
        return runtime->Engine().Scenes().ActiveScene().FindComponent<View::SlotMachine::SlotMachine>();
    }
    // Runs frames until every reel turns at full speed (tilted), at most `frames` of them.
    bool RunUntilAllReelsCruise(int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (auto* machine = Machine()) {
                bool cruising = !machine->Reels().empty();
                for (const auto* reel : machine->Reels())
                    cruising = cruising && reel->CurrentPhase() == View::SlotMachine::Reel::Phase::Cruising;
                if (cruising) return true;
            }
            Frame();
        }
        return false;
    }

    Platform::ManualClock clock{1'700'000'000'000};
    Platform::MemoryPreferenceStore store;
    Platform::Engine::HeadlessBackend backend{540, 960};
    std::unique_ptr<Installer::GameAssets> assets;
    std::unique_ptr<Apps::GameRuntime> runtime;
    // The combinations queued before the spins, in turn. None of them may leave the scene (an
    // attack or a raid would).
    std::vector<Controller::TargetCombo> queuedCombinations{
        Controller::TargetCombo{Tables::ComboCategories::Coin, false, Tables::ComboValues::Two}};
    // Allocations made by the queueing of combinations above (none once its lists are warm).
    size_t automationAllocations = 0;

private:
    Testing::TempFolder _folder;
    std::unique_ptr<Platform::GameStore> _gameStore;
    bool _autoSpin;
    bool _wasSpinning = true;  // queues before the first spin too
    size_t _nextQueued = 0;
};

}  // namespace Vorn::Bench
