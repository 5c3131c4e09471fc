#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn::Platform::Audio {
class AudioMixer;
}

namespace Vorn::Platform::Audio::Web {

// The page's sound, through Web Audio: an audio context at 44.1 kHz (or the browser's own rate,
// resampled to it) whose script processor node asks our mixer for the next samples whenever it
// needs them. Its callback runs on the page's main thread, between frames, as everything else in
// this build does; the mixer is pulled in blocks of about 93 ms, which the browser plays while the
// next is mixed.
//
// Browsers start a page's audio suspended until the player touches it, so the device resumes the
// context on the first pointer, touch or key event (and on any later one that finds it suspended
// again, as a phone does after a call). Until then nothing is mixed. The mixer must outlive the
// device; destroying the device closes the context.
class WebAudioDevice {
public:
    // Fails (with the reason, for the caller's log line) where the page has no Web Audio.
    static Result<std::unique_ptr<WebAudioDevice>> Open(AudioMixer& mixer);
    ~WebAudioDevice();
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Whether the context is playing (false until the first gesture, unless the page may autoplay).
    bool Running() const;
    // Paused (the game in the background), the context is suspended and gestures leave it so;
    // unpaused, it plays again (or waits for a gesture as at the start). Nothing is mixed meanwhile.
    void SetPaused(bool paused);
    // The context's sample rate (44100 unless the browser refused it).
    int DeviceRate() const;

    // The page's audio callback: mixes `frames` frames (at most MaxFrames) into the buffer it
    // answers, interleaved 16-bit stereo. Main thread.
    const int16_t* Mix(int frames);
    static constexpr int MaxFrames = 4096;
    // Frames mixed so far (at 44.1 kHz): stays 0 while the context waits for a gesture.
    uint64_t FramesMixed() const { return _framesMixed; }

private:
    WebAudioDevice(AudioMixer& mixer) : _mixer(mixer), _buffer(static_cast<size_t>(MaxFrames) * 2) {}

    AudioMixer& _mixer;
    std::vector<int16_t> _buffer;
    int _handle = 0;
    uint64_t _framesMixed = 0;
};

}  // namespace Vorn::Platform::Audio::Web
