// The mixer of the game's sounds, pulled by hand as the audio thread (or the file capture) would.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioCapture.h"
#include "platform/audio/WavWriter.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using namespace Vorn::Platform::Audio;

// A clip of `frames` frames holding `value` on the left and -value on the right.
AudioClip Constant(int frames, int16_t value) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) samples.insert(samples.end(), {value, static_cast<int16_t>(-value)});
    return AudioClip(std::move(samples));
}

std::vector<int16_t> Pull(AudioMixer& mixer, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 7);  // not silence: Mix must write all
    mixer.Mix(out.data(), frames);
    return out;
}

AudioMixer Make() {
    std::vector<AudioClip> clips;
    clips.push_back(Constant(100, 1000));
    clips.push_back(Constant(30, 30000));
    clips.push_back(Constant(50, 2000));
    return AudioMixer(std::move(clips));
}

TEST(AudioMixerTest, EffectsAddUpStartAfterTheirDelayEndWithTheirClipAndSaturate) {
    AudioMixer mixer = Make();
    EXPECT_EQ(Pull(mixer, 10), std::vector<int16_t>(20, 0)) << "nothing played: silence";
    mixer.Play(0);
    mixer.Play(0, 0.5f, 10.0f / SampleRate);
    auto out = Pull(mixer, 120);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out[1], -1000);
    EXPECT_EQ(out[2 * 10], 1500) << "the delayed one joins at half gain";
    EXPECT_EQ(out[2 * 99], 1500);
    EXPECT_EQ(out[2 * 100], 500) << "the first has ended";
    EXPECT_EQ(out[2 * 110], 0);
    mixer.Play(1);
    mixer.Play(1);
    out = Pull(mixer, 1);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
    mixer.Play(99);  // no such clip: ignored
    EXPECT_EQ(Pull(mixer, 40)[2 * 35], 0);
}

TEST(AudioMixerTest, ALoopRepeatsUntilStoppedThenFadesOutWithoutAClick) {
    AudioMixer mixer = Make();
    mixer.PlayLoop(1, 2);
    auto out = Pull(mixer, 500);
    EXPECT_EQ(out[2 * 49], 2000);
    EXPECT_EQ(out[2 * 50], 2000) << "round again";
    EXPECT_EQ(out[2 * 499], 2000);
    mixer.PlayLoop(1, 2);  // the same loop again keeps going where it is
    mixer.StopLoop(1);
    out = Pull(mixer, AudioMixer::FadeFrames + 10);
    for (int i = 1; i < AudioMixer::FadeFrames; ++i) {
        ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "falls steadily, frame " << i;
        ASSERT_LE(out[2 * (i - 1)] - out[2 * i], 2) << "no step, frame " << i;
    }
    EXPECT_EQ(out[2 * (AudioMixer::FadeFrames + 5)], 0);
}

TEST(AudioMixerTest, TheSwitchesSilenceTheirOwnSoundsOnly) {
    AudioMixer mixer = Make();
    mixer.PlayLoop(0, 2, 1.0f, /*music=*/true);
    mixer.SetSoundEnabled(false);
    mixer.Play(0);
    EXPECT_EQ(Pull(mixer, 10)[0], 2000) << "music plays, the effect is not heard";
    mixer.SetSoundEnabled(true);
    EXPECT_EQ(Pull(mixer, 10)[0], 2000) << "an effect asked for while off is not kept for later";

    // Music switched off keeps its place: back on, it goes on where it would have been.
    mixer.SetMusicEnabled(false);
    EXPECT_EQ(Pull(mixer, 25), std::vector<int16_t>(50, 0));
    mixer.SetMusicEnabled(true);
    mixer.PlayLoop(2, 0);  // an effect loop: follows the sound switch
    auto out = Pull(mixer, 10);
    EXPECT_EQ(out[0], 3000);
    EXPECT_EQ(out[2 * 5], 3000) << "frame 50 of the music: round again, no gap";
}

TEST(AudioMixerTest, ARequestBeyondTheRingIsDroppedAndCountedNeverWaitedFor) {
    AudioMixer mixer = Make();
    for (int i = 0; i < AudioMixer::RequestCapacity + 5; ++i) mixer.Play(0, 0.0f);
    EXPECT_EQ(mixer.Dropped(), 5u);
    Pull(mixer, 1);
    mixer.Play(0);
    EXPECT_EQ(mixer.Dropped(), 5u) << "a pull frees the ring";

    // One thread posting while another mixes, as the game and SDL's audio thread do.
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<int16_t> out(2048);
        while (!done.load()) mixer.Mix(out.data(), 1024);
    });
    for (int i = 0; i < 20000; ++i) {
        mixer.Play(static_cast<uint16_t>(i % 3), 0.1f);
        if (i % 100 == 0) mixer.PlayLoop(1, 2), mixer.StopLoop(1);
    }
    done = true;
    audio.join();
}

TEST(AudioMixerTest, TheCaptureWritesTheFramesOfEachSpanOfGameTimeIntoAWavFile) {
    Vorn::Testing::TempFolder folder;
    const std::string path = (folder.Path() / "out.wav").string();
    AudioMixer mixer = Make();
    {
        auto writer = WavWriter::Create(path);
        ASSERT_TRUE(writer) << writer.ErrorMessage();
        AudioCapture capture(mixer, **writer);
        mixer.PlayLoop(0, 2, 1.0f, true);
        // Frames of 1/60 s do not hold whole audio frames (735 each, exactly); spans of 1/7 s
        // carry their fractions over.
        for (int i = 0; i < 60; ++i) capture.Advance(1.0 / 60.0);
        EXPECT_EQ(capture.FramesWritten(), SampleRate);
        for (int i = 0; i < 7; ++i) capture.Advance(1.0 / 7.0);
        capture.Advance(0.0);
        capture.Advance(-1.0);
        EXPECT_EQ(capture.FramesWritten(), 2 * SampleRate);
        ASSERT_TRUE((*writer)->Close());
    }
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * SampleRate * 4u);
    EXPECT_FALSE(WavWriter::Create((folder.Path() / "no" / "such" / "folder.wav").string()));
}

}  // namespace
