// The game's sound as it is written to a file: the scenes' sound flow over the real mixer, heard
// through the capture that `--audio` uses.
#include "common/SoundFlow.h"

#include "content/TerritoryScenesFixture.h"
#include "controller/SoundController.h"
#include "controller/SpinController.h"
#include "vocabulary/TargetCombo.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/store/TempFolder.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/ui/SpinButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Platform::Audio::SampleRate;
using Tables::ComboCategories;
using Tables::ComboValues;

// The samples of a 16-bit stereo WAV file of 44.1 kHz (the header is checked on the way).
std::vector<int16_t> ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GE(bytes.size(), 44u) << path;
    if (bytes.size() < 44) return {};
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, bytes.data() + at, 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, bytes.data() + at, 2); return v; };
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(std::string(bytes.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);      // PCM
    EXPECT_EQ(u16(22), 2);      // stereo
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), bytes.size() - 44) << "the data chunk's size";
    EXPECT_EQ(u32(4), bytes.size() - 8) << "the RIFF chunk's size";
    std::vector<int16_t> samples((bytes.size() - 44) / 2);
    std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
    return samples;
}

// A stretch of the recording, by seconds from its start.
struct Stretch {
    const std::vector<int16_t>& samples;
    double from, to;

    template <typename F>
    void Each(F&& f) const {
        const auto first = static_cast<size_t>(from * SampleRate) * 2;
        const auto last = std::min(samples.size(), static_cast<size_t>(to * SampleRate) * 2);
        for (size_t i = first; i < last; i += 2) f(samples[i], samples[i + 1]);
    }
    int Peak() const {
        int peak = 0;
        Each([&](int16_t l, int16_t r) { peak = std::max({peak, std::abs(l), std::abs(r)}); });
        return peak;
    }
    double Rms() const {
        double sum = 0;
        size_t n = 0;
        Each([&](int16_t l, int16_t r) { sum += double(l) * l + double(r) * r, n += 2; });
        return n ? std::sqrt(sum / n) : 0;
    }
    // Sign changes of the left channel per second: high for bright sounds, low for dull ones.
    double CrossingsPerSecond() const {
        int crossings = 0;
        int16_t last = 0;
        Each([&](int16_t l, int16_t) {
            if ((l > 0 && last < 0) || (l < 0 && last > 0)) ++crossings;
            if (l != 0) last = l;
        });
        return crossings / (to - from);
    }
};

class SoundFlowTest : public Testing::TerritoryScenesFixture {
protected:
    // The Game scene, with its sound written to a file of this test's own folder.
    void StartGame(const std::string& file = "game.wav") {
        audioFile = (folder.Path() / file).string();
        Start("Game");
        App<Controller::SpinController>().SetEnergy(40);
    }
    // Ends the run (closing the file) and reads what it wrote.
    std::vector<int16_t> Recorded() {
        runtime.reset();
        return ReadWav(audioFile);
    }
    // Where the recording stands: every frame so far, of 1/60 s each.
    double At() { return static_cast<double>(runtime->Engine().GetTime().FrameCount()) * Frame; }
    View::SlotMachine::SlotMachine& Machine() { return Component<View::SlotMachine::SlotMachine>(); }
    void Queue(ComboCategories category, ComboValues amount) {
        Component<View::SlotMachine::PaylineCombinationEventHandler>().QueueCombination(category, amount, false);
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        for (int i = 0; i < static_cast<int>(seconds / Frame) && !condition(); ++i) Frames(1);
        return condition();
    }
    struct Spin {
        double tapped = 0, started = 0, stopped = 0;
    };
    // A tap on SPIN, and the frames until the reels have stopped.
    Spin SpinOnce() {
        Spin spin;
        spin.tapped = At();
        Tap(Component<View::UI::SpinButton>().GetGameObject());
        EXPECT_TRUE(RunUntil([&] { return Machine().IsSpinning(); }));
        spin.started = At();
        EXPECT_TRUE(RunUntil([&] { return !Machine().IsSpinning(); }));
        spin.stopped = At();
        return spin;
    }
    Controller::SoundController& Switches() { return App<Controller::SoundController>(); }

    Testing::TempFolder folder;
};

TEST_F(SoundFlowTest, ASpinSoundsWhileTheReelsRunAndTheGameIsSilentAtRest) {
    StartGame();
    Switches().SetMusic(false);  // so that rest is silence, not music
    Queue(ComboCategories::Coin, ComboValues::One);
    Seconds(3.0);  // the scene's first toasts have played
    const double restBefore = At();
    Seconds(1.0);
    const Spin spin = SpinOnce();
    Seconds(4.0);  // the win's sounds and feedback have played
    const double restAfter = At();
    Seconds(1.0);
    const double end = At();
    const auto samples = Recorded();

    ASSERT_GE(samples.size(), static_cast<size_t>(end * SampleRate) * 2 - 2) << "every frame's time is written";
    EXPECT_EQ((Stretch{samples, restBefore, spin.tapped}.Peak()), 0) << "at rest before the spin";
    EXPECT_EQ((Stretch{samples, restAfter, end}.Peak()), 0) << "at rest after the spin";
    ASSERT_GT(spin.stopped - spin.started, 0.5);
    // The reels' loop sounds through their whole run, a tenth of a second at a time.
    for (double t = spin.started + 0.05; t + 0.1 < spin.stopped; t += 0.1)
        EXPECT_GT((Stretch{samples, t, t + 0.1}.Rms()), 300.0) << "reels running at " << t - spin.started << " s";
}

TEST_F(SoundFlowTest, ACoinWinRingsBrightWhereAnAttackShotThudsLow) {
    StartGame();
    Switches().SetMusic(false);
    Queue(ComboCategories::Coin, ComboValues::Two);
    double coinAt = 0;
    auto onReward = App<Platform::FlowGraph::FlowSignalHub>().ListenGlobal(
        "PlayerReward", [&](const Platform::FlowGraph::SignalEvent&) { coinAt = At(); });
    Seconds(3.0);
    SpinOnce();
    ASSERT_TRUE(RunUntil([&] { return coinAt > 0; }));
    Seconds(4.0);
    // The shot as the attack scene's crosshairs raise it: not shielded, 100 coins.
    auto& hub = App<Platform::FlowGraph::FlowSignalHub>();
    const double shotAt = At();
    hub.RaiseGlobal(hub.Define<View::FlowSignals::AttackShot>(), {View::FlowSignals::AttackShot{false, 100}});
    Seconds(1.0);
    const auto samples = Recorded();

    const Stretch coin{samples, coinAt - Frame, coinAt + 0.3};
    const Stretch shot{samples, shotAt - Frame, shotAt + 0.3};
    ASSERT_GT(coin.Rms(), 300.0);
    ASSERT_GT(shot.Rms(), 300.0);
    // Spectrum: the coins' partials lie above 1.7 kHz, the shot's thud below 120 Hz.
    EXPECT_GT(coin.CrossingsPerSecond(), 4.0 * shot.CrossingsPerSecond())
        << "coin " << coin.CrossingsPerSecond() << "/s, shot " << shot.CrossingsPerSecond() << "/s";
    // Envelope: the blow is loudest in its first tenth of a second and has faded by the third.
    const Stretch shotHead{samples, shotAt, shotAt + 0.1}, shotTail{samples, shotAt + 0.2, shotAt + 0.3};
    EXPECT_GT(shotHead.Rms(), 5.0 * shotTail.Rms());
}

TEST_F(SoundFlowTest, WithSoundOffASpinAddsNothingToWhatIsWritten) {
    // Both switches off: silence. Sound off, music on: the music alone, sample for sample what a
    // run without the spin writes.
    struct Case {
        bool music;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.music ? "music on" : "music off");
        std::vector<int16_t> runs[2];
        for (int spins = 0; spins < 2; ++spins) {
            // As kept on the device: off from the first frame.
            beforeStart = [&](Apps::GameRuntime& game) {
                auto& switches = game.AppContainer().Resolve<Controller::SoundController>();
                switches.SetSound(false);
                switches.SetMusic(c.music);
            };
            StartGame("run" + std::to_string(spins) + ".wav");
            Queue(ComboCategories::Coin, ComboValues::Three);
            Seconds(1.0);
            if (spins) SpinOnce();
            while (At() < 8.0) Frames(1);
            runs[spins] = Recorded();
        }
        ASSERT_EQ(runs[0].size(), runs[1].size());
        EXPECT_TRUE(runs[0] == runs[1]) << "the spin was heard";
        const int peak = Stretch{runs[1], 0, 8.0}.Peak();
        if (c.music) EXPECT_GT(peak, 1000); else EXPECT_EQ(peak, 0);
    }
}

TEST_F(SoundFlowTest, TheSettingsSwitchesAreKeptOnTheDeviceAndShowTheirState) {
    StartGame();
    Tap(Find("SettingsButton"));
    ASSERT_TRUE(Find("Settings").ActiveInHierarchy());
    auto label = [&](const char* button) {
        return Find("Settings").FindChild(std::string(button) + "/Label")->GetComponent<Platform::Engine::Text>()->GetText();
    };
    EXPECT_EQ(label("SoundButton"), "SOUND ON");
    EXPECT_EQ(label("MusicButton"), "MUSIC ON");
    Tap(*Find("Settings").FindChild("MusicButton"));
    EXPECT_EQ(label("MusicButton"), "MUSIC OFF");
    EXPECT_EQ(label("SoundButton"), "SOUND ON");
    Tap(*Find("Settings").FindChild("SoundButton"));
    EXPECT_EQ(label("SoundButton"), "SOUND OFF");
    EXPECT_NE(store.Get("settings.sound"), std::nullopt);

    // The next start of the game finds them as they were left.
    runtime.reset();
    StartGame("again.wav");
    EXPECT_FALSE(Switches().SoundOn());
    EXPECT_FALSE(Switches().MusicOn());
    Tap(Find("SettingsButton"));
    EXPECT_EQ(label("SoundButton"), "SOUND OFF");
    EXPECT_EQ(label("MusicButton"), "MUSIC OFF");
}

}  // namespace
