// What `--audio FILE.wav` writes, for vorn-cli run and the game without a display: the game's
// sound, mixed, 44.1 kHz stereo, one stretch of audio per frame of game time.
#include "apps/CliProcess.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Vorn::Testing {
namespace {

using JsonValue = nlohmann::ordered_json;
// Samples per second for each channel; the sample lists hold left and right in turn, hence the
// factors of 2 below.
constexpr double Rate = 44100.0;

// Reads a whole WAV file and returns all that follows its first 44 bytes as 16-bit samples. This
// relies on a plain header of exactly that length. Anything else at the start fails the test and
// gives an empty list.
std::vector<int16_t> Samples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt ") {
        ADD_FAILURE() << path << " is no WAV file";
        return {};
    }
    // In the header the channel count is at byte 22 and the sample rate at byte 24; memcpy reads
    // them without needing aligned addresses.
    uint32_t rate;
    uint16_t channels;
    std::memcpy(&rate, bytes.data() + 24, 4);
    std::memcpy(&channels, bytes.data() + 22, 2);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(channels, 2u);
    // The division drops an odd last byte, so the copy below stays within both buffers.
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// The loudness of a stretch, by seconds counted back from the end of the recording.
double RmsBeforeEnd(const std::vector<int16_t>& samples, double fromEnd, double toEnd) {
    const double seconds = static_cast<double>(samples.size()) / 2 / Rate;
    // Doubling after the cut to a whole number makes the index land on a left sample. In a
    // recording of 10 s, the stretch from 2.5 to 0 runs from 7.5 * 44100 * 2 = 661500 to 882000.
    // Times before the start are clamped to 0.
    const auto first = static_cast<size_t>(std::max(0.0, seconds - fromEnd) * Rate) * 2;
    const auto last = static_cast<size_t>(std::max(0.0, seconds - toEnd) * Rate) * 2;
    double sum = 0;
    for (size_t i = first; i < last && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    // An empty stretch counts as silence, which also avoids a division by zero.
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// Two runs with the same arguments: the first only finds the row of the music switch, the second
// records. With the music off, whatever is heard must come from the spin.
TEST(AudioOptionTest, ARunWritesTheSpinsSoundAndSilenceAtRest) {
    TempFolder folder;
    const std::string file = (folder.Path() / "run.wav").string();
    const std::vector<std::string> run{"run", "--store", "memory", "--offline", "--seed", "7",
                                       "--start-time", "1700000000", "--audio", file};
    // The music is switched off on the settings screen, as a player would; its switch is found by
    // its text among the screen's rows.
    const auto probe = RunCli(run, Script({{{"cmd", "screen"}, {"action", "Settings"}}}));
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    int musicRow = -1;
    const auto rows = probe.Lines().at(0)["rows"];
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]["button"] == "MUSIC ON") musicRow = static_cast<int>(i);
    // Stops here if no row had the text, as -1 must not be used as a row below.
    ASSERT_GE(musicRow, 0) << probe.out;

    // At 60 frames per second, 5 s of rest before the spin and 6 s after it.
    const int restFrames = 300, afterFrames = 360;
    const auto result = RunCli(run, Script({{{"cmd", "screen"}, {"action", "Settings"}},
                                            {{"cmd", "screen"}, {"op", "tap"}, {"row", musicRow}},
                                            {{"cmd", "screen"}, {"op", "close"}},
                                            {{"cmd", "frames"}, {"count", restFrames}},
                                            {{"cmd", "spin"}},
                                            {{"cmd", "frames"}, {"count", afterFrames}}}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto answers = result.Lines();
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_EQ(answers[1]["rows"][musicRow]["button"], "MUSIC OFF");
    ASSERT_EQ(answers[4]["ok"], true) << answers[4].dump();
    // The length of a spin is not fixed here; its answer tells how many frames it took.
    const double spin = answers[4]["frames"].get<double>() / 60.0;
    const double after = afterFrames / 60.0;

    const auto samples = Samples(file);
    // Only a lower bound, since the three stretches leave out the screen commands at the start.
    ASSERT_GT(samples.size(), static_cast<size_t>((restFrames / 60.0 + spin + after) * Rate * 2));
    // Counted back from the end: the rest after the spin's sounds, the reels' run, the rest before.
    EXPECT_EQ(RmsBeforeEnd(samples, 2.5, 0.0), 0.0) << "silence at rest after the spin";
    // The spin starts `after + spin` seconds before the end, so this window covers 0.7 s to 1.4 s
    // into it. With a spin of 4 s, that is 9.3 s to 8.6 s before the end.
    EXPECT_GT(RmsBeforeEnd(samples, after + spin - 0.7, after + spin - 1.4), 300.0) << "the reels running";
    // Runs from 1.5 s into the rest to 0.2 s before the spin; the margins keep sounds at either
    // edge out of the window.
    EXPECT_EQ(RmsBeforeEnd(samples, after + spin + restFrames / 60.0 - 1.5, after + spin + 0.2), 0.0)
        << "silence at rest before the spin";
}

TEST(AudioOptionTest, TheGameWithoutADisplayWritesItsFramesOfSoundAndTheWindowRefusesTheOption) {
    TempFolder folder;
    const std::string file = (folder.Path() / "game.wav").string();
    const auto headless = RunGame({"--headless", "--frames", "120", "--offline", "--seed", "3", "--data",
                                   (folder.Path() / "data").string(), "--audio", file});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    const auto samples = Samples(file);
    // 120 frames are 2 s, so exactly 2 * 44100 * 2 = 176400 samples, with no frame missing or
    // added.
    EXPECT_EQ(samples.size(), static_cast<size_t>(2 * Rate * 2)) << "120 frames of 1/60 s";
    EXPECT_GT(RmsBeforeEnd(samples, 1.0, 0.0), 100.0) << "the music plays from the start";

    // Without --headless the option must end the program with status 2 and a message naming what
    // it needs.
    const auto window = RunGame({"--audio", file});
    EXPECT_EQ(window.exitCode, 2);
    EXPECT_NE(window.err.find("--audio goes with --headless"), std::string::npos) << window.err;
}

}  // namespace
}  // namespace Vorn::Testing
