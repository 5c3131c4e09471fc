#pragma once

#include "platform/Result.h"

#include <memory>

namespace Vorn::Platform::Audio {
class AudioMixer;
}

namespace Vorn::Platform::Audio::Sdl {

// The sound card, through SDL2_mixer: opened at 44.1 kHz, 16-bit stereo (SDL converts for a device
// that wants otherwise), with our mixer hooked in as its music source, so SDL's audio thread pulls
// the game's mix. SDL_mixer's own channels are not used: starting one takes the audio lock,
// which would make the main thread wait for a mix in progress; our mixer's requests never do.
// The mixer must outlive the device.
class SdlMixerDevice {
public:
    // Fails (with the reason) where there is no audio device or SDL cannot open it.
    static Result<std::unique_ptr<SdlMixerDevice>> Open(AudioMixer& mixer);
    ~SdlMixerDevice();
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

private:
    explicit SdlMixerDevice(AudioMixer& mixer) : _mixer(mixer) {}
    static void Pull(void* self, unsigned char* stream, int bytes);

    AudioMixer& _mixer;
};

}  // namespace Vorn::Platform::Audio::Sdl
