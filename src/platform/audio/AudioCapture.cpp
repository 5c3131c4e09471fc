/*
 * Turns elapsed game time into mixed audio, pulled from the mixer and passed to the writer in
 * chunks.
 */
#include "platform/audio/AudioCapture.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Audio {

void AudioCapture::Advance(double seconds) {
    if (seconds <= 0) return;
    _seconds += seconds;
    // Rounding the running total, not each step, prevents drift: steps of 1/64 s are 689.0625
    // frames, so seven calls write 689 and the eighth 690.
    const auto due = static_cast<int64_t>(std::llround(_seconds * SampleRate));
    while (_written < due) {
        const int n = static_cast<int>(std::min<int64_t>(due - _written, ChunkFrames));
        _mixer.Mix(_buffer.data(), n);
        _writer.Write(_buffer.data(), n);
        _written += n;
    }
}

}  // namespace Vorn::Platform::Audio
