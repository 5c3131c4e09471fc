/*
 * Mixes one-shot effects and slot loops into 16-bit stereo. Play, PlayLoop and StopLoop check
 * their arguments and post a request to the ring; the next Mix applies the waiting requests in
 * order, then adds up the voices in chunks. Voices and loops are touched only from Mix, while the
 * sound and music switches bypass the ring as atomics. The ring relies on one posting thread and
 * one mixing thread.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Vorn::Platform::Audio {

namespace {

// Frames mixed per pass into the accumulator on the stack.
constexpr int Chunk = 512;

}  // namespace

AudioMixer::AudioMixer(std::vector<AudioClip> clips) : _clips(std::move(clips)) {}

void AudioMixer::Post(const Request& request) {
    // Relaxed is enough because only the posting thread writes _tail; the acquire on _head makes
    // sure the mixer has finished with a place before it is reused.
    const uint32_t tail = _tail.load(std::memory_order_relaxed);
    const uint32_t head = _head.load(std::memory_order_acquire);
    // Both counters run freely and wrap at 2^32. The unsigned difference still gives the fill
    // level, and since 256 divides 2^32 the ring index stays continuous across the wrap.
    if (tail - head >= RequestCapacity) {
        _dropped.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    _ring[tail % RequestCapacity] = request;
    // Published after the request is written, so the mixer never sees a place that is only half
    // filled.
    _tail.store(tail + 1, std::memory_order_release);
}

void AudioMixer::Play(uint16_t clip, float gain, float delaySeconds) {
    // Checked here because Apply indexes _clips without a check of its own.
    if (clip >= _clips.size()) return;
    Request request;
    request.kind = Kind::Play;
    request.clip = clip;
    request.gain = gain;
    // A negative delay counts as none; 0.5 s becomes 22050 frames.
    request.delayFrames = static_cast<int32_t>(std::max(0.0f, delaySeconds) * SampleRate);
    Post(request);
}

void AudioMixer::PlayLoop(int slot, uint16_t clip, float gain, bool music) {
    if (clip >= _clips.size() || slot < 0 || slot >= LoopSlots) return;
    Request request;
    request.kind = Kind::Loop;
    request.slot = static_cast<uint8_t>(slot);
    request.clip = clip;
    request.gain = gain;
    request.music = music;
    Post(request);
}

void AudioMixer::StopLoop(int slot) {
    if (slot < 0 || slot >= LoopSlots) return;
    Request request;
    request.kind = Kind::Stop;
    request.slot = static_cast<uint8_t>(slot);
    Post(request);
}

void AudioMixer::Apply(const Request& request) {
    switch (request.kind) {
        case Kind::Play: {
            // A free voice, or the one that has sounded longest.
            Voice* chosen = &_voices[0];
            for (Voice& voice : _voices) {
                if (!voice.clip) {
                    chosen = &voice;
                    break;
                }
                // The smallest start number marks the oldest voice, including one still waiting
                // out its delay.
                if (voice.started < chosen->started) chosen = &voice;
            }
            *chosen = Voice{&_clips[request.clip], 0, request.delayFrames, request.gain, -1, false, false, ++_started};
            break;
        }
        case Kind::Loop: {
            Voice& loop = _loops[request.slot];
            // A loop that is already fading does not match, so asking for it again starts it from
            // the beginning.
            if (loop.clip == &_clips[request.clip] && loop.fade < 0) {
                loop.gain = request.gain;  // already playing: keep its place in the loop
                break;
            }
            loop = Voice{&_clips[request.clip], 0, 0, request.gain, -1, true, request.music, ++_started};
            break;
        }
        case Kind::Stop: {
            Voice& loop = _loops[request.slot];
            // A second stop during the fade leaves the countdown alone rather than restarting it
            // at full length.
            if (loop.clip && loop.fade < 0) loop.fade = FadeFrames;
            break;
        }
    }
}

// Adds one voice to the accumulator and moves it on by up to frames. A null clip marks the voice
// as free, so callers must pass only voices that have one.
void AudioMixer::MixVoice(Voice& voice, int32_t* accumulator, int frames, bool audible) {
    const AudioClip& clip = *voice.clip;
    const int64_t length = clip.Frames();
    if (length == 0) {
        voice.clip = nullptr;
        return;
    }
    int i = 0;
    if (voice.delay > 0) {
        // The delay may span passes: with 700 frames to wait and passes of 512, the first is all
        // silence and the second starts the sound at frame 188.
        const int wait = std::min(frames, voice.delay);
        voice.delay -= wait;
        i = wait;
    }
    const int16_t* samples = clip.Samples();
    for (; i < frames; ++i) {
        // Tested before the read, so a position left at the very end by the last pass is handled
        // here.
        if (voice.position >= length) {
            if (!voice.loop) {
                voice.clip = nullptr;
                return;
            }
            voice.position = 0;
        }
        float gain = voice.gain;
        if (voice.fade >= 0) {
            if (voice.fade == 0) {
                voice.clip = nullptr;
                return;
            }
            // Falls linearly from 1102/1102 to 1/1102; at 0 the voice is freed.
            gain *= static_cast<float>(voice.fade) / FadeFrames;
            --voice.fade;
        }
        if (audible) {
            const int16_t* frame = samples + voice.position * Channels;
            accumulator[2 * i] += static_cast<int32_t>(frame[0] * gain);
            accumulator[2 * i + 1] += static_cast<int32_t>(frame[1] * gain);
        }
        // Advances even when not audible, which is how a muted loop keeps its place.
        ++voice.position;
    }
}

void AudioMixer::Mix(int16_t* out, int frames) {
    const uint32_t tail = _tail.load(std::memory_order_acquire);
    uint32_t head = _head.load(std::memory_order_relaxed);
    // Requests posted after tail was read wait for the next Mix.
    for (; head != tail; ++head) Apply(_ring[head % RequestCapacity]);
    // Gives the places back only once every request has been applied.
    _head.store(head, std::memory_order_release);

    const bool soundOn = SoundEnabled();
    const bool musicOn = MusicEnabled();
    int32_t accumulator[Chunk * Channels];
    while (frames > 0) {
        const int n = std::min(frames, Chunk);
        std::fill(accumulator, accumulator + n * Channels, 0);
        for (Voice& voice : _voices) {
            if (!voice.clip) continue;
            // Effects asked for while the sound is off are not kept for later.
            if (!soundOn) {
                voice.clip = nullptr;
                continue;
            }
            MixVoice(voice, accumulator, n, true);
        }
        // Loops keep their place while switched off, so music comes back where it would be.
        for (Voice& loop : _loops)
            if (loop.clip) MixVoice(loop, accumulator, n, loop.music ? musicOn : soundOn);
        // The sums are 32-bit so that voices can add up beyond 16 bits: 28 full-scale voices at
        // gain 1 reach about 917,504. Limiting comes last, so loud peaks flatten instead of
        // wrapping.
        for (int k = 0; k < n * Channels; ++k)
            out[k] = static_cast<int16_t>(std::clamp(accumulator[k], -32768, 32767));
        out += n * Channels;
        frames -= n;
    }
}

}  // namespace Vorn::Platform::Audio
