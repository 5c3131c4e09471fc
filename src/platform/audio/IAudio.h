#pragma once

#include <cstdint>

namespace Vorn::Platform::Audio {

// What the game asks of its sound: fire-and-forget effects, looping sounds on numbered slots, and
// the two switches of the settings. Clips are named by their index in the set the audio was made
// with. Every call returns at once: nothing here waits for the audio thread.
class IAudio {
public:
    virtual ~IAudio() = default;

    // Plays clip once, at gain (1: as made), after delaySeconds.
    virtual void Play(uint16_t clip, float gain = 1.0f, float delaySeconds = 0.0f) = 0;
    // Plays clip in a loop on slot (0 .. LoopSlots-1), replacing what the slot played. Music
    // slots follow the music switch, the others the sound switch.
    virtual void PlayLoop(int slot, uint16_t clip, float gain = 1.0f, bool music = false) = 0;
    // Ends the slot's loop with a short fade.
    virtual void StopLoop(int slot) = 0;

    virtual void SetSoundEnabled(bool enabled) = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    // False when nothing is heard or written whatever is played (no device, no capture).
    virtual bool Active() const = 0;

    static constexpr int LoopSlots = 4;
};

}  // namespace Vorn::Platform::Audio
