#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <cstdint>

namespace Vorn::Platform::Audio {

class AudioMixer;
class WavWriter;

// Plays the game's sound into a file instead of a device, in game time: each frame mixes exactly
// the frames of audio its time span holds (the fractions carried over), on the main thread, so a
// run without a display writes what a player would have heard, whatever its speed.
class AudioCapture {
public:
    AudioCapture(AudioMixer& mixer, WavWriter& writer) : _mixer(mixer), _writer(writer) {}

    // The audio of the next `seconds` of game time.
    void Advance(double seconds);
    int64_t FramesWritten() const { return _written; }

private:
    static constexpr int ChunkFrames = 1024;

    AudioMixer& _mixer;
    WavWriter& _writer;
    double _seconds = 0;
    int64_t _written = 0;
    std::array<int16_t, ChunkFrames * Channels> _buffer{};
};

}  // namespace Vorn::Platform::Audio
