#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/flowgraph/Flow.h"
#include "platform/signals/Connection.h"

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Audio {
class IAudio;
}
namespace Vorn::Platform::Engine {
class Scene;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class IShields;
class Revenge;
}  // namespace Vorn::Model
namespace Vorn::Installer {
class SceneWiring;
}
namespace Vorn::View::SlotMachine {
class Reel;
}

namespace Vorn::Content {

// Every scene's graph of sounds: it plays the sound bank's effects where the views raise their
// flow-graph signals (the reels' run and each reel's stop, wins by their size, gains, the shots
// and taps of attacks and raids, upgrades, toasts), a tap on any button, and the music loop.
class SoundFlow final : public Platform::FlowGraph::Flow {
public:
    struct Parts {
        Platform::Audio::IAudio* audio = nullptr;
        Platform::Signals::SignalHub* signals = nullptr;
        const Model::IShields* shields = nullptr;
        const Model::Revenge* revenge = nullptr;
    };

    // Adds the flow to the scene, wired from its container.
    static void AddTo(Platform::Engine::Scene& scene, Installer::SceneWiring& wiring);

    SoundFlow(Platform::FlowGraph::FlowSignalHub& hub, Parts parts) : Flow(hub), _parts(parts) {}

    // How loud the effects and the music play (clips are made near full scale).
    static constexpr float MusicGain = 0.35f;
    static constexpr float ReelGain = 0.8f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Play(uint16_t clip, float gain = 1.0f, float delay = 0.0f);
    void OnReward(const Platform::FlowGraph::SignalEvent& event);

    Parts _parts;
    std::vector<Platform::Engine::EventSubscription> _onReels;
    Platform::Engine::EventSubscription _onTap;
    Platform::Engine::EventSubscription _observer;
    const Platform::FlowGraph::SignalDefinition* _upgrade = nullptr;
    Platform::Signals::Connection _onShields;
    Platform::Signals::Connection _onRevenge;
    int32_t _shields = 0;
    int32_t _revenge = 0;
    bool _reelsRunning = false;
};

}  // namespace Vorn::Content
