#pragma once

#include "platform/audio/IAudio.h"

namespace Vorn::Platform::Audio {

// The audio of a game that has nowhere to play: no device, nothing written. Everything is ignored.
class SilentAudio final : public IAudio {
public:
    void Play(uint16_t, float, float) override {}
    void PlayLoop(int, uint16_t, float, bool) override {}
    void StopLoop(int) override {}
    void SetSoundEnabled(bool) override {}
    void SetMusicEnabled(bool) override {}
    bool Active() const override { return false; }
};

}  // namespace Vorn::Platform::Audio
