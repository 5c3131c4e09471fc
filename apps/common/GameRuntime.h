#pragma once

#include "installer/ProjectContext.h"
#include "installer/SceneContexts.h"
#include "platform/RandomSeed.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/IFrameObserver.h"

#include <functional>
#include <optional>
#include <memory>
#include <string>

namespace Vorn::Platform {
class IClock;
class IPreferenceStore;
class ISealer;
}  // namespace Vorn::Platform
namespace Vorn::Installer {
struct GameAssets;
}
namespace Vorn::Platform::Services {
class OfflineDeviceServices;
class SharedDeviceServices;
class StandInServices;
}  // namespace Vorn::Platform::Services

namespace Vorn::Platform::Audio {
class AudioCapture;
class AudioMixer;
class WavWriter;
#ifdef __EMSCRIPTEN__
namespace Web {
class WebAudioDevice;
}
#else
namespace Sdl {
class SdlMixerDevice;
}
#endif
}  // namespace Vorn::Platform::Audio

namespace Vorn::Apps {

class PlatformSheets;

// The sound device of the platform the game is built for.
#ifdef __EMSCRIPTEN__
using AudioDevice = Platform::Audio::Web::WebAudioDevice;
#else
using AudioDevice = Platform::Audio::Sdl::SdlMixerDevice;
#endif

// The running game: the engine over a back end, the app-wide context object and container, the
// scene containers, and the six scenes. Start() loads the start scene; frames are run through
// Engine(). Everything is torn down in reverse: the loaded scene first, while the containers
// live; then the containers; then the persistent scene, whose components the app-wide container
// holds.
class GameRuntime final : public Platform::Engine::IFrameObserver {
public:
    struct Options {
        Platform::RandomSeed seed;
        std::string dataFolder = ".";
        std::string startScene = "Launch";
        // Where the purchase store keeps its signing key and the purchases not yet consumed;
        // empty: both last for the run only (an in-memory store).
        std::string servicesFolder;
        // Seals the purchase store's open purchases in that folder; null: kept as they are.
        const Platform::ISealer* sealer = nullptr;
        // The backend answered from memory instead of the release settings' service.
        bool offline = false;
        // A player whose tutorial is not complete is led through it (the game; the automation
        // tool only when asked).
        bool guideTutorial = false;
        // The platform's purchase sheet and full-screen ad are drawn over the game and wait for
        // the person (a window); without them the stand-ins answer as steered (automation).
        bool platformSheets = false;
        // Sound on the machine's audio device (where there is none: silent, with one log line).
        bool audioDevice = false;
        // Sound written, in game time, into this WAV file (44.1 kHz stereo) instead.
        std::string audioFile;
    };
    using SceneRegistration = std::function<void(Installer::SceneContexts&, const Installer::GameAssets&)>;

    GameRuntime(Platform::Engine::IBackend& backend, Platform::IClock& clock, Platform::IPreferenceStore& store,
                const Installer::GameAssets& assets, const SceneRegistration& registerScenes, Options options);
    ~GameRuntime() override;
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    void Start();

    Platform::Engine::Engine& Engine() { return *_engine; }
    Platform::DI::Container& AppContainer() { return _context->Container(); }
    Installer::SceneContexts& Scenes() { return *_scenes; }
    // The device's services (Facebook SDK, notifications, push plug-in) in use.
    Platform::Services::DeviceServices& Devices() { return *_devices; }
    // The platform's screens over the game; null without Options::platformSheets.
    PlatformSheets* Sheets() { return _sheets.get(); }
    // The container of the loaded scene, or the app-wide one between scenes.
    Platform::DI::Container& ActiveContainer();

    void OnFrame(const Platform::Engine::Time& time) override;

    // How many times the application has been started afresh (Restart::DoNow) so far.
    int RestartCount() const { return _restarts; }

    // The mixer of the game's sounds; null when they go nowhere.
    Platform::Audio::AudioMixer* Mixer() { return _mixer.get(); }

#ifdef __EMSCRIPTEN__
    // The page hidden (another tab, the phone's home screen): its sound stops until it is shown.
    // Called by the page at once: a hidden page runs no frames to notice it in.
    void SetSoundPaused(bool paused);
#endif

private:
    // Builds the app-wide context object and container, and the scene contexts.
    void BuildContext();
    // Makes the sound bank and its mixer when the options send sound somewhere.
    void StartAudio();
    // Tears the scenes and both containers down, builds them anew and loads the scene (0: the start
    // scene).
    void RestartNow(int buildIndex);

    static constexpr float StoreRetryInterval = 1.0f;  // seconds

    Options _options;
    // The sound outlives everything that plays on it; the device and the file stop before the mixer.
    std::unique_ptr<Platform::Audio::AudioMixer> _mixer;
    std::unique_ptr<AudioDevice> _audioDevice;
    std::unique_ptr<Platform::Audio::WavWriter> _audioWriter;
    std::unique_ptr<Platform::Audio::AudioCapture> _audioCapture;
    float _sinceStoreRetry = 0;
    Platform::IClock& _clock;
    Platform::IPreferenceStore& _store;
    const Installer::GameAssets& _assets;
    SceneRegistration _registerScenes;
    std::optional<int> _pendingRestart;
    int _restarts = 0;
    std::unique_ptr<Platform::Engine::Engine> _engine;
    // The device's services outlive restarts of the containers, as the device does. With a
    // backend the SDK stand-in speaks to its social graph, shared with every client of it.
    std::unique_ptr<Platform::Services::OfflineDeviceServices> _offlineDevices;
    std::unique_ptr<Platform::Services::SharedDeviceServices> _sharedDevices;
    std::unique_ptr<Platform::Services::DeviceServices> _devices;
    // The purchase store, ads and AppsFlyer outlive a restart of the containers, as well.
    std::unique_ptr<Platform::Services::StandInServices> _services;
    std::unique_ptr<Installer::ProjectContext> _context;
    std::unique_ptr<Installer::SceneContexts> _scenes;
    // In the persistent scene, rebuilt with the context.
    std::unique_ptr<PlatformSheets> _sheets;
};

}  // namespace Vorn::Apps
