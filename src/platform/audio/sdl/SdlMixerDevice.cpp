#include "platform/audio/sdl/SdlMixerDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace Vorn::Platform::Audio::Sdl {

namespace {

// About 23 ms of sound per pull: short enough to follow the frame, long enough not to starve.
constexpr int BufferFrames = 1024;

}  // namespace

Result<std::unique_ptr<SdlMixerDevice>> SdlMixerDevice::Open(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error{std::string("SDL audio: ") + SDL_GetError()};
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Channels, BufferFrames, nullptr, 0) != 0) {
        std::string reason = std::string("SDL_mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Error{reason};
    }
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(mixer));
    Mix_HookMusic(&SdlMixerDevice::Pull, device.get());
    return device;
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::Pull(void* self, unsigned char* stream, int bytes) {
    // Audio thread. The device was opened with exactly our format.
    auto* device = static_cast<SdlMixerDevice*>(self);
    device->_mixer.Mix(reinterpret_cast<int16_t*>(stream), bytes / (Channels * static_cast<int>(sizeof(int16_t))));
}

}  // namespace Vorn::Platform::Audio::Sdl
