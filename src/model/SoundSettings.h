#pragma once

#include "vocabulary/CachedValue.h"

namespace Vorn::Model {

// The settings panel's two switches, kept on the device: effects under "settings.sound", the
// music under "settings.music"; both on for a new player.
class SoundSettings {
public:
    SoundSettings() : _sound("settings.sound", true), _music("settings.music", true) {}

    bool Sound() const { return _sound.Value(); }
    void SetSound(bool on) { _sound.SetValue(on); }
    bool Music() const { return _music.Value(); }
    void SetMusic(bool on) { _music.SetValue(on); }

private:
    Controller::CachedValue<bool> _sound;
    Controller::CachedValue<bool> _music;
};

}  // namespace Vorn::Model
