#pragma once

#include <cstdint>
#include <vector>

namespace Vorn::Platform::Audio {

// The one format everything is played and written in: 44.1 kHz, two channels, signed 16 bits.
inline constexpr int SampleRate = 44'100;
inline constexpr int Channels = 2;

// A sound ready to play: interleaved stereo samples (left, right, left, ...) at SampleRate.
// Immutable once made, so the audio thread may read it while the main thread holds it.
class AudioClip {
public:
    AudioClip() = default;
    explicit AudioClip(std::vector<int16_t> interleaved) : _samples(std::move(interleaved)) {
        if (_samples.size() % Channels) _samples.pop_back();  // a half frame is no frame
    }

    // Frames: one sample per channel.
    int64_t Frames() const { return static_cast<int64_t>(_samples.size() / Channels); }
    double Seconds() const { return static_cast<double>(Frames()) / SampleRate; }
    const int16_t* Samples() const { return _samples.data(); }
    bool Empty() const { return _samples.empty(); }

private:
    std::vector<int16_t> _samples;
};

}  // namespace Vorn::Platform::Audio
