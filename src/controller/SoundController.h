#pragma once

namespace Vorn::Model {
class SoundSettings;
}
namespace Vorn::Platform::Audio {
class IAudio;
}

namespace Vorn::Controller {

// The sound and music switches: stores them and applies them to the game's audio, the stored
// ones from the start.
class SoundController {
public:
    SoundController(Model::SoundSettings& settings, Platform::Audio::IAudio& audio);

    bool SoundOn() const;
    bool MusicOn() const;
    void SetSound(bool on);
    void SetMusic(bool on);

private:
    Model::SoundSettings& _settings;
    Platform::Audio::IAudio& _audio;
};

}  // namespace Vorn::Controller
