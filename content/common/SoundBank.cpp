/*
 * Synthesises the game's sound effects and its music loop as 16-bit stereo clips. Each sound has a
 * function that creates a Synth of fixed length, mixes tones and noise bursts into its float
 * buffers and turns the sum into samples with Clip. Tone and Noise only supply a waveform; the
 * shared loop in Each applies envelope, gain and pan. Make runs all these functions and stores
 * every clip at the index of its Sound. Noise and pitch choices come from fixed seeds, which keeps
 * the result repeatable.
 */
#include "common/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Vorn::Content {

namespace {

using Platform::Audio::AudioClip;
using Platform::Audio::SampleRate;

constexpr double Pi = 3.14159265358979323846;

enum class Shape { Sine, Triangle, Square, Saw };

// A stereo sound being made, in floats of full scale 1.
class Synth {
public:
    // _frames is declared before _l and _r, so it is already set when it sizes them; both buffers
    // start silent.
    explicit Synth(double seconds) : _frames(static_cast<size_t>(seconds * SampleRate)), _l(_frames), _r(_frames) {}

    // The recipes below fill this by position, so reordering or inserting a field would change the
    // sounds, often without a compile error.
    struct Note {
        double start = 0, length = 0.1;
        double from = 440, to = 0;  // Hz; `to` 0: no glide
        double gain = 0.3;
        double attack = 0.003, decay = 0.1;  // seconds to full, time constant of the fall
        Shape shape = Shape::Sine;
        double pan = 0;  // -1 left .. +1 right
    };

    // The phase is summed sample by sample instead of being computed from the time, so the wave
    // stays continuous while its frequency glides. This relies on Each calling the source once per
    // frame, in order.
    void Tone(const Note& n) {
        const double to = n.to > 0 ? n.to : n.from;
        double phase = 0;
        Each(n.start, n.length, n.attack, n.decay, n.gain, n.pan, [&](double t) {
            // Glides by equal ratios, as the ear hears pitch: from 190 to 90 Hz the halfway point
            // is about 131 Hz, not 140. `from` must be above 0.
            const double f = n.from * std::pow(to / n.from, t / n.length);
            phase += 2 * Pi * f / SampleRate;
            return Wave(n.shape, phase);
        });
    }

    // Noise through a one-pole low-pass (`smooth` 0: white, towards 1: duller).
    void Noise(double start, double length, double gain, double smooth, double decay, uint32_t seed, double pan = 0) {
        double held = 0;
        Each(start, length, 0.001, decay, gain, pan, [&](double) {
            // Unsigned overflow wraps by definition, so a seed gives the same noise everywhere.
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 give 0 up to just under 2; subtracting 1 centres
            // the noise on zero.
            const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
            held = smooth * held + (1 - smooth) * white;
            return held;
        });
    }

    AudioClip Clip() const {
        std::vector<int16_t> samples(_frames * 2);
        for (size_t i = 0; i < _frames; ++i) {
            // Left and right samples alternate, so frame i takes the places 2i and 2i + 1.
            samples[2 * i] = ToSample(_l[i]);
            samples[2 * i + 1] = ToSample(_r[i]);
        }
        return AudioClip(std::move(samples));
    }

private:
    static double Wave(Shape shape, double phase) {
        // The position within the current cycle, from 0 to just under 1. The triangle starts at
        // its peak (x = 0 gives 1) and the saw at its lowest point, -1.
        const double x = std::fmod(phase / (2 * Pi), 1.0);
        switch (shape) {
            case Shape::Sine: return std::sin(phase);
            case Shape::Triangle: return 4 * std::abs(x - 0.5) - 1;
            case Shape::Square: return std::tanh(4 * std::sin(phase));  // rounded, less harsh
            case Shape::Saw: return 2 * x - 1;
        }
        return 0;
    }
    // Overlapping notes can add up to more than 1. Clamping first keeps the product within
    // int16_t; converting a float outside that range would be undefined.
    static int16_t ToSample(float v) { return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

    // Calls `source` with the seconds since the note began and adds the result to what is already
    // in the buffers, which is how notes overlap. `start` must not be negative, as it becomes an
    // unsigned frame index.
    template <typename Source>
    void Each(double start, double length, double attack, double decay, double gain, double pan, Source&& source) {
        const auto first = static_cast<size_t>(start * SampleRate);
        const auto count = static_cast<size_t>(length * SampleRate);
        const double release = 0.004;  // a last fade, so that no note ends in a click
        // Equal-power panning: the squares of both sides add up to gain squared, so a sound keeps
        // its loudness wherever it sits. In the centre each side gets about 0.71 of the gain. A
        // pan outside -1 to 1 would take the root of a negative number.
        const double left = gain * std::sqrt((1 - pan) / 2), right = gain * std::sqrt((1 + pan) / 2);
        // A note that reaches past the end of the clip is cut off there, before its closing fade.
        for (size_t i = 0; i < count && first + i < _frames; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            // An attack of 0 goes straight to the fall, so it never divides by zero. One `decay`
            // after the attack the level is down to about 37%.
            double envelope = t < attack ? t / attack : std::exp(-(t - attack) / decay);
            // Takes effect only in the last 4 ms: with 2 ms left the level is halved.
            envelope *= std::min(1.0, (length - t) / release);
            const double v = source(t) * envelope;
            _l[first + i] += static_cast<float>(v * left);
            _r[first + i] += static_cast<float>(v * right);
        }
    }

    size_t _frames;
    std::vector<float> _l, _r;
};

// Twelve steps double the frequency; negative steps would go down.
double Semitone(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// A coin's ring: two bright partials.
void Ding(Synth& s, double at, double pitch, double gain, double pan) {
    s.Tone({at, 0.25, pitch, 0, gain, 0.001, 0.06, Shape::Sine, pan});
    s.Tone({at, 0.2, pitch * 1.5, 0, gain * 0.5, 0.001, 0.04, Shape::Sine, pan});
}

AudioClip ReelSpin() {
    // Half a second that repeats seamlessly: eight ticks of the strip, over a hum of whole cycles.
    Synth s(0.5);
    // With a decay of 100 s the hum hardly falls: exp(-0.5 / 100) is still about 0.995.
    s.Tone({0, 0.5, 70, 0, 0.06, 0.0, 100.0, Shape::Triangle});
    for (int i = 0; i < 8; ++i) {
        s.Noise(i * 0.0625, 0.02, 0.12, 0.3, 0.006, 11u + i, i % 2 ? 0.2 : -0.2);
        s.Tone({i * 0.0625, 0.02, 1400, 0, 0.05, 0.0005, 0.006});
    }
    return s.Clip();
}

AudioClip ReelStop() {
    Synth s(0.12);
    s.Tone({0, 0.12, 190, 90, 0.45, 0.001, 0.035, Shape::Sine});
    s.Noise(0, 0.03, 0.25, 0.5, 0.008, 7);
    return s.Clip();
}

AudioClip Coins(int dings, double spread, uint32_t seed) {
    // The last ding starts at `spread` and lasts 0.25 s, so the extra 0.3 s lets it ring out.
    Synth s(spread + 0.3);
    for (int i = 0; i < dings; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The high bits are used because the low bits of such a generator repeat after short
        // cycles. Seed 1 gives 16838 here, and modulo 7 that is step 3, so the single coin rings
        // at about 2093 Hz.
        const int step = static_cast<int>((seed >> 16) % 7);
        // A single ding would divide by zero. Nine dings over 0.6 s come 0.075 s apart.
        const double at = dings == 1 ? 0 : spread * i / (dings - 1);
        Ding(s, at, Semitone(1760, step + (i % 3) * 2), 0.28, (i % 2 ? 0.4 : -0.4));
    }
    return s.Clip();
}

AudioClip BigWin() {
    // Up the major chord and a held top, in two voices.
    Synth s(1.3);
    const int steps[] = {0, 4, 7, 12, 16, 19};
    for (int i = 0; i < 6; ++i) {
        const double at = i * 0.11;
        s.Tone({at, 0.3, Semitone(523.25, steps[i]), 0, 0.16, 0.004, 0.15, Shape::Square});
        s.Tone({at, 0.3, Semitone(261.63, steps[i]), 0, 0.1, 0.004, 0.15, Shape::Triangle});
    }
    // 0.66 is 6 * 0.11, so the held top comes in as the next step of the run; it ends at 1.26 s,
    // inside the clip.
    s.Tone({0.66, 0.6, Semitone(523.25, 24), 0, 0.18, 0.01, 0.3, Shape::Square});
    s.Tone({0.66, 0.6, Semitone(523.25, 12), 0, 0.14, 0.01, 0.3, Shape::Triangle});
    return s.Clip();
}

AudioClip ShieldGain() {
    Synth s(0.45);
    s.Tone({0, 0.45, 300, 900, 0.25, 0.02, 0.2, Shape::Triangle});
    s.Tone({0.05, 0.4, 600, 1800, 0.1, 0.02, 0.15, Shape::Sine});
    return s.Clip();
}

AudioClip EnergyGain() {
    Synth s(0.32);
    // Both voices rise sixfold over the same time, so the second stays an octave above the first.
    s.Tone({0, 0.32, 220, 1320, 0.2, 0.005, 0.12, Shape::Saw});
    s.Tone({0, 0.32, 440, 2640, 0.08, 0.005, 0.1, Shape::Square});
    return s.Clip();
}

AudioClip RevengeGain() {
    // Two low notes, the second a minor third up: a grudge kept.
    Synth s(0.5);
    s.Tone({0, 0.22, 146.83, 0, 0.3, 0.005, 0.12, Shape::Square});
    s.Tone({0.2, 0.3, 174.61, 0, 0.3, 0.005, 0.15, Shape::Square});
    return s.Clip();
}

AudioClip HammerShot() {
    // A heavy low blow: a falling thud under a short crack.
    Synth s(0.4);
    s.Tone({0, 0.4, 110, 40, 0.7, 0.002, 0.1, Shape::Sine});
    s.Noise(0, 0.06, 0.25, 0.85, 0.02, 3);
    return s.Clip();
}

AudioClip ShieldBlock() {
    // Metal struck: partials that are not harmonics, ringing on.
    Synth s(0.7);
    const double partials[] = {520, 1130, 1710, 2330, 3100};
    // Higher partials are quieter and die sooner: the first has gain 0.16 and decay 0.25 s, the
    // fifth about 0.06 and 0.13 s.
    for (int i = 0; i < 5; ++i) s.Tone({0, 0.7, partials[i], 0, 0.16 / (1 + i * 0.4), 0.001, 0.25 - i * 0.03});
    s.Noise(0, 0.02, 0.2, 0.1, 0.005, 5);
    return s.Clip();
}

AudioClip RaidDig() {
    Synth s(0.28);
    s.Noise(0, 0.12, 0.35, 0.7, 0.05, 17, -0.2);
    s.Noise(0.13, 0.12, 0.3, 0.75, 0.05, 23, 0.2);
    return s.Clip();
}

AudioClip RaidReveal() {
    Synth s(0.4);
    // Steps of 0, 3, 6 and 9 semitones, moving from left to right.
    for (int i = 0; i < 4; ++i) Ding(s, i * 0.06, Semitone(1318.5, i * 3), 0.2, -0.3 + i * 0.2);
    return s.Clip();
}

AudioClip UpgradeStar() {
    Synth s(0.8);
    const int steps[] = {0, 7, 12, 19};
    for (int i = 0; i < 4; ++i) s.Tone({i * 0.07, 0.5, Semitone(1046.5, steps[i]), 0, 0.16, 0.002, 0.22});
    // A slow attack of 0.2 s lets this tone swell up under the plucked notes.
    s.Tone({0, 0.8, 2093, 0, 0.05, 0.2, 0.3, Shape::Triangle});
    return s.Clip();
}

AudioClip ButtonTap() {
    Synth s(0.05);
    s.Tone({0, 0.05, 900, 600, 0.25, 0.001, 0.012});
    return s.Clip();
}

AudioClip Toast() {
    Synth s(0.25);
    s.Tone({0, 0.12, 784, 0, 0.18, 0.003, 0.06, Shape::Triangle});
    s.Tone({0.09, 0.16, 1174.7, 0, 0.18, 0.003, 0.07, Shape::Triangle});
    return s.Clip();
}

AudioClip Music() {
    // Four seconds, a minor vamp at 120 beats a minute: bass on the beats, a chord stab on every
    // second off-beat, a soft hat between. Every note ends before the loop turns.
    Synth s(4.0);
    const double beat = 0.5;
    const double roots[] = {110.0, 110.0, 87.31, 87.31, 130.81, 130.81, 98.0, 98.0};  // A A F F C C G G
    // Semitones above each root: a middle value of 3 makes the chord minor, 4 major.
    const int chord[][3] = {{0, 3, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    for (int i = 0; i < 8; ++i) {
        const double at = i * beat;
        s.Tone({at, 0.45, roots[i], 0, 0.22, 0.005, 0.18, Shape::Triangle});
        s.Noise(at + beat / 2, 0.05, 0.04, 0.0, 0.015, 31u + i, 0.3);
        // The first stab falls at 0.75 s. Four times the root is two octaves up, so 110 Hz gives a
        // chord on 440 Hz, its three notes spread from left to right.
        if (i % 2 == 1)
            for (int k = 0; k < 3; ++k)
                s.Tone({at + beat / 2, 0.2, Semitone(roots[i] * 4, chord[i][k]), 0, 0.04, 0.01, 0.08, Shape::Square,
                        -0.3 + 0.3 * k});
    }
    return s.Clip();
}

}  // namespace

std::vector<AudioClip> SoundBank::Make() {
    // A new Sound needs its own `put` below; without one its slot keeps a default-constructed
    // clip.
    std::vector<AudioClip> clips(static_cast<size_t>(Sound::Count));
    auto put = [&](Sound sound, AudioClip clip) { clips[Id(sound)] = std::move(clip); };
    put(Sound::ReelSpin, ReelSpin());
    put(Sound::ReelStop, ReelStop());
    put(Sound::CoinSmall, Coins(1, 0, 1));
    put(Sound::CoinMedium, Coins(3, 0.2, 2));
    put(Sound::CoinLarge, Coins(9, 0.6, 3));
    put(Sound::BigWin, BigWin());
    put(Sound::ShieldGain, ShieldGain());
    put(Sound::EnergyGain, EnergyGain());
    put(Sound::RevengeGain, RevengeGain());
    put(Sound::HammerShot, HammerShot());
    put(Sound::ShieldBlock, ShieldBlock());
    put(Sound::RaidDig, RaidDig());
    put(Sound::RaidReveal, RaidReveal());
    put(Sound::UpgradeStar, UpgradeStar());
    put(Sound::ButtonTap, ButtonTap());
    put(Sound::Toast, Toast());
    put(Sound::Music, Music());
    return clips;
}

}  // namespace Vorn::Content
