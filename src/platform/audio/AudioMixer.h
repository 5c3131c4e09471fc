#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudio.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace Vorn::Platform::Audio {

// Mixes the game's sounds into one stereo stream. The main thread posts requests (IAudio); the
// thread that pulls the stream (SDL's audio thread, or the main thread when sound is written to a
// file) calls Mix. The two meet only in a fixed ring of requests with atomic ends, so neither ever
// waits for the other and neither allocates: a request that finds the ring full is dropped and
// counted. The clips are fixed at construction, so the mixing thread reads them without a lock.
class AudioMixer final : public IAudio {
public:
    static constexpr int Voices = 24;           // effects sounding at once; the oldest gives way
    static constexpr int RequestCapacity = 256;  // requests between two mixes
    static constexpr int FadeFrames = SampleRate / 40;  // 25 ms: a stopped loop fades, never clicks

    explicit AudioMixer(std::vector<AudioClip> clips);

    // IAudio, main thread.
    void Play(uint16_t clip, float gain = 1.0f, float delaySeconds = 0.0f) override;
    void PlayLoop(int slot, uint16_t clip, float gain = 1.0f, bool music = false) override;
    void StopLoop(int slot) override;
    void SetSoundEnabled(bool enabled) override { _soundOn.store(enabled, std::memory_order_relaxed); }
    void SetMusicEnabled(bool enabled) override { _musicOn.store(enabled, std::memory_order_relaxed); }
    bool Active() const override { return true; }

    bool SoundEnabled() const { return _soundOn.load(std::memory_order_relaxed); }
    bool MusicEnabled() const { return _musicOn.load(std::memory_order_relaxed); }
    // Requests dropped because the ring was full.
    uint64_t Dropped() const { return _dropped.load(std::memory_order_relaxed); }
    size_t ClipCount() const { return _clips.size(); }

    // Mixing thread: the next `frames` frames of the stream, interleaved, into out.
    void Mix(int16_t* out, int frames);

private:
    enum class Kind : uint8_t { Play, Loop, Stop };
    struct Request {
        Kind kind = Kind::Play;
        bool music = false;
        uint8_t slot = 0;
        uint16_t clip = 0;
        float gain = 1.0f;
        int32_t delayFrames = 0;
    };
    struct Voice {
        const AudioClip* clip = nullptr;
        int64_t position = 0;
        int32_t delay = 0;
        float gain = 1.0f;
        int32_t fade = -1;  // frames left of the fade-out, -1: none
        bool loop = false;
        bool music = false;
        uint64_t started = 0;
    };

    void Post(const Request& request);
    void Apply(const Request& request);
    void MixVoice(Voice& voice, int32_t* accumulator, int frames, bool audible);

    std::vector<AudioClip> _clips;
    std::array<Request, RequestCapacity> _ring{};
    std::atomic<uint32_t> _head{0};  // next request to read (mixing thread)
    std::atomic<uint32_t> _tail{0};  // next free place (main thread)
    std::atomic<uint64_t> _dropped{0};
    std::atomic<bool> _soundOn{true};
    std::atomic<bool> _musicOn{true};
    // Mixing thread only.
    std::array<Voice, Voices> _voices{};
    std::array<Voice, LoopSlots> _loops{};
    uint64_t _started = 0;
};

}  // namespace Vorn::Platform::Audio
