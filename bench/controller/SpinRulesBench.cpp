// The rules path of one spin: draw the combination and store it, take the energy (the bet
// follows), execute the combination and pay it. On the in-memory store it shows the rules' own
// cost; on the SQLite store it is compared with replaying exactly the store writes it makes.
#include "controller/BetController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/SlotMachineController.h"
#include "controller/SpinController.h"
#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "installer/SlotMachineInstaller.h"
#include "platform/ManualClock.h"
#include "platform/di/Container.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "platform/store/GameStore.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/TempFolder.h"
#include "signals/ExecuteAction.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vorn;
using Platform::DI::Container;

// Scene switches are the scene handler's business; here an attack or raid just ends at once.
class InstantSceneSwitch final : public Controller::ISceneTransitionHandler {
public:
    bool IsInTransition() const override { return false; }
    bool SwitchToScene(Controller::Scenes, bool, bool) override { return true; }
};

// Passes everything to a store and, while recording, keeps every write.
class RecordingStore final : public Platform::IPreferenceStore {
public:
    explicit RecordingStore(Platform::IPreferenceStore& inner) : _inner(inner) {}
    bool Has(std::string_view key) const override { return _inner.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return _inner.Get(key); }
    bool Set(std::string_view key, std::string_view value) override {
        if (recording) writes.emplace_back(std::string(key), std::string(value));
        return _inner.Set(key, value);
    }
    std::vector<std::pair<std::string, std::string>> Dump() const override { return _inner.Dump(); }

    bool recording = false;
    std::vector<std::pair<std::string, std::string>> writes;

private:
    Platform::IPreferenceStore& _inner;
};

const Installer::GameAssets& Assets() {
    static const auto assets = [] {
        auto loaded = Installer::GameAssets::Load(Json::AssetLoader(Json::AssetLoader::DefaultFolder()));
        return loaded ? std::move(*loaded) : nullptr;
    }();
    return *assets;
}

// The app-wide container and a Game scene, as the game runs them, with a seeded generator.
class SpinRig {
public:
    explicit SpinRig(Platform::IPreferenceStore& store)
        : _context(Installer::PlatformServices{_clock, store, {20240601}}, Assets()), _scene(&_context.Container()) {
        _scene.BindInstance<Controller::ISceneTransitionHandler>(_sceneSwitch);
        Installer::SlotMachineInstaller(Assets()).InstallBindings(_scene);
        _scene.Build();
        auto& app = _context.Container();
        app.Resolve<Controller::BetController>();  // the bet view asks for it in the Game scene
        _spins = &app.Resolve<Controller::SpinController>();
        _slot = &_scene.Resolve<Controller::SlotMachineController>();
        _sceneHub = &_scene.Resolve<Platform::Signals::SignalHub>();
        _spins->SetEnergy(1'000'000'000);  // never runs dry, whatever the bet
    }

    void Spin() {
        const auto combination = _slot->GetNextCombination();
        _spins->StartedSpin();
        _sceneHub->Fire(Signals::ExecuteAction(combination.TargetCombo));
    }

private:
    Platform::ManualClock _clock{1'700'000'000'000};
    InstantSceneSwitch _sceneSwitch;
    Installer::ProjectContext _context;
    Container _scene;
    Controller::SpinController* _spins = nullptr;
    Controller::SlotMachineController* _slot = nullptr;
    Platform::Signals::SignalHub* _sceneHub = nullptr;
};

void BM_SpinRulesMemoryStore(benchmark::State& state) {
    Platform::MemoryPreferenceStore store;
    SpinRig rig(store);
    for (auto _ : state) rig.Spin();
}
BENCHMARK(BM_SpinRulesMemoryStore);

void BM_SpinRulesSqliteStore(benchmark::State& state) {
    Testing::TempFolder folder;
    auto game = Platform::GameStore::Open(folder.Path());
    if (!game) return state.SkipWithError(game.ErrorMessage().c_str());
    RecordingStore counted((*game)->Store());
    SpinRig rig(counted);
    counted.recording = true;
    for (auto _ : state) rig.Spin();
    state.counters["writes/spin"] = static_cast<double>(counted.writes.size()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpinRulesSqliteStore);

// The floor: the writes a run of spins made, replayed in the same order on the same kind of store.
void BM_SpinStoreWritesSqliteStore(benchmark::State& state) {
    constexpr int RecordedSpins = 2000;
    std::vector<std::vector<std::pair<std::string, std::string>>> perSpin;
    {
        Platform::MemoryPreferenceStore memory;
        RecordingStore recorder(memory);
        SpinRig rig(recorder);
        recorder.recording = true;
        for (int i = 0; i < RecordedSpins; ++i) {
            recorder.writes.clear();
            rig.Spin();
            perSpin.push_back(recorder.writes);
        }
    }
    Testing::TempFolder folder;
    auto game = Platform::GameStore::Open(folder.Path());
    if (!game) return state.SkipWithError(game.ErrorMessage().c_str());
    auto& store = (*game)->Store();
    size_t spin = 0, writes = 0;
    for (auto _ : state) {
        for (const auto& [key, value] : perSpin[spin]) store.Set(key, value);
        writes += perSpin[spin].size();
        spin = (spin + 1) % perSpin.size();
    }
    state.counters["writes/spin"] = static_cast<double>(writes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpinStoreWritesSqliteStore);

}  // namespace
