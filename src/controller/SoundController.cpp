/*
 * Keeps the stored switches and the audio in step: the constructor pushes the stored values into
 * the audio, and each setter writes the settings and then the audio. The getters read the settings
 * alone.
 */
#include "controller/SoundController.h"

#include "model/SoundSettings.h"
#include "platform/audio/IAudio.h"

namespace Vorn::Controller {

SoundController::SoundController(Model::SoundSettings& settings, Platform::Audio::IAudio& audio)
    : _settings(settings), _audio(audio) {
    _audio.SetSoundEnabled(_settings.Sound());
    _audio.SetMusicEnabled(_settings.Music());
}

bool SoundController::SoundOn() const { return _settings.Sound(); }
bool SoundController::MusicOn() const { return _settings.Music(); }

void SoundController::SetSound(bool on) {
    _settings.SetSound(on);
    _audio.SetSoundEnabled(on);
}

void SoundController::SetMusic(bool on) {
    _settings.SetMusic(on);
    _audio.SetMusicEnabled(on);
}

}  // namespace Vorn::Controller
