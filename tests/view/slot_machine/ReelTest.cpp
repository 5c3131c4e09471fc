/*
 * Spins single reels on a headless engine and checks where the strip lies, step by step and at
 * rest. Each test builds a tuning, lets the rig make a reel, picks the symbol to stop on, starts
 * the spin and then runs frames, one fixed step each. Distances are given in symbol heights, so
 * the expected positions can be worked out by hand. Two rules recur: neighbours stay one spacing
 * apart while the strip moves and recycles, and a stopped reel has its chosen symbol at exactly 0.
 * The chosen symbol must be set before the spin starts.
 */
#include "view/slot_machine/Reel.h"

#include "ReelRig.h"
#include "platform/log/Log.h"
#include "utility/RandomUtil.h"
#include "view/slot_machine/SymbolObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Vorn;
using Tables::ReelSettings;
using View::SlotMachine::Reel;
using View::SlotMachine::SpinDirection;
using View::SlotMachine::SymbolObject;

// Spacing of the symbols. Together with Step it turns a distance per frame into a speed: x symbol
// heights per step is x * H / Step units per second.
constexpr float H = 120.0f;
constexpr float Step = Testing::ReelRig::FixedStep;

// A symbol without a sprite gives an empty name, so a comparison fails instead of a null pointer
// being followed.
std::string SpriteOf(const SymbolObject& symbol) { return symbol.Sprite() ? symbol.Sprite()->Name() : ""; }
float Y(const SymbolObject& symbol) { return Reel::PositionOf(symbol); }
float TiltOf(const SymbolObject& symbol) { return symbol.Transform().LocalRotation().x; }

// Cruise speed given as the distance of one fixed step, in symbol heights.
ReelSettings Tuning(float cruiseStepInSymbols, float floorStepInSymbols, SpinDirection direction = SpinDirection::Down) {
    ReelSettings s;
    s.SymbolHeight = H;
    s.MaxRotation = 40.0f;
    s.Direction = direction;
    // For example 0.4 gives 0.4 * 120 / 0.02 = 2400 units per second, which is 48 units in each
    // step. The floor speed below is worked out the same way: 0.05 gives 300.
    s.ConstSpinVelocity = cruiseStepInSymbols * H / Step;
    s.MinStopSpinVelocity = floorStepInSymbols * H / Step;
    s.StartSpinDuration = 0.2f;
    s.TotalSpinDuration = 1.0f;
    s.StopSpinDuration = 0.4f;
    s.StartDelay = 0.0f;
    s.StartDelayDeviation = 0.0f;
    return s;
}

class ReelTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so each test starts it from the same seed and
    // does not depend on which tests ran before.
    void SetUp() override { Utility::Random::RandomUtil::Seed(42); }

    // The spacing invariant: every sprite once, neighbours in list order exactly h apart along
    // the direction.
    static void ExpectWholeStrip(const Reel& reel, size_t symbolCount, float h) {
        const auto& strip = reel.SymbolsOnReel();
        ASSERT_EQ(strip.size(), symbolCount);
        std::set<std::string> sprites;
        for (const auto* symbol : strip) sprites.insert(SpriteOf(*symbol));
        EXPECT_EQ(sprites.size(), symbolCount) << "every sprite of the set once";
        // The sign follows the direction: with Down, DirectionY is -1, so element 0 is the lowest
        // and y grows by h along the list. The tolerance allows for rounding that builds up over
        // many small moves.
        for (size_t j = 1; j < strip.size(); ++j)
            EXPECT_NEAR(Y(*strip[j - 1]) - Y(*strip[j]), reel.DirectionY() * h, 1e-3f) << "between " << j - 1 << " and " << j;
    }

    Testing::ReelRig rig;
    Platform::LogCapture log;
};

// One strip layout to expect. Positions are in symbol heights, and d is the sign that DirectionY
// must return.
struct LayoutCase {
    int sprites;
    SpinDirection direction;
    float d;
    int paylineIndex;
    float leadingInH;   // element 0's y in symbol heights
    float trailingInH;  // the last element's y
    float despawnInH;
    float spawnInH;
};

TEST_F(ReelTest, StripLayoutFor7And8Sprites) {
    // Element i lies at (paylineIndex - i) * d. With eight sprites going up, element 0 is at 4 and
    // element 7 at 4 - 7 = -3. An even strip cannot be centred, so its leading symbol starts one
    // spacing beyond the despawn line at 3. None is laid out like Down.
    const std::vector<LayoutCase> cases{
        {7, SpinDirection::Up, 1.0f, 3, 3.0f, -3.0f, 3.0f, -3.0f},
        {7, SpinDirection::Down, -1.0f, 3, -3.0f, 3.0f, -3.0f, 3.0f},
        {7, SpinDirection::None, -1.0f, 3, -3.0f, 3.0f, -3.0f, 3.0f},
        {8, SpinDirection::Up, 1.0f, 4, 4.0f, -3.0f, 3.0f, -4.0f},
        {8, SpinDirection::Down, -1.0f, 4, -4.0f, 3.0f, -3.0f, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprites << " sprites, d " << c.d);
        rig.SetSymbolCount(c.sprites);
        Reel& reel = rig.MakeReel(Tuning(0.4f, 0.05f, c.direction), "s2");
        const auto& strip = reel.SymbolsOnReel();
        ASSERT_EQ(strip.size(), static_cast<size_t>(c.sprites));
        EXPECT_FLOAT_EQ(reel.DirectionY(), c.d);
        for (int i = 0; i < c.sprites; ++i) {
            EXPECT_FLOAT_EQ(Y(*strip[i]), H * static_cast<float>(c.paylineIndex - i) * c.d) << "element " << i;
            EXPECT_EQ(strip[i]->Id(), i);
        }
        EXPECT_EQ(SpriteOf(*strip[c.paylineIndex]), "s2");
        EXPECT_FLOAT_EQ(Y(*strip.front()), c.leadingInH * H);
        EXPECT_FLOAT_EQ(Y(*strip.back()), c.trailingInH * H);
        EXPECT_FLOAT_EQ(reel.DespawnLine(), c.despawnInH * H);
        EXPECT_FLOAT_EQ(reel.SpawnLine(), c.spawnInH * H);
        ExpectWholeStrip(reel, static_cast<size_t>(c.sprites), H);

        // The drum: upright on the payline, leaning the other way above than below; ±40° at the
        // reel's edges (180 units from its centre) and further beyond.
        EXPECT_FLOAT_EQ(TiltOf(*strip[c.paylineIndex]), 0.0f);
        // List order runs against the direction, so the neighbour above is one index earlier for
        // Up and one later for Down. Both cases give y = +H, and a tilt of 40 * 120 / 180, about
        // 26.7 degrees.
        const SymbolObject* above = strip[c.paylineIndex - static_cast<int>(c.d)];
        const SymbolObject* below = strip[c.paylineIndex + static_cast<int>(c.d)];
        EXPECT_FLOAT_EQ(TiltOf(*above), 40.0f * H / 180.0f);
        EXPECT_FLOAT_EQ(TiltOf(*below), -40.0f * H / 180.0f);
        // The reel is destroyed and a frame run before the next case rewrites the rig's sprite
        // list.
        reel.GetGameObject().Destroy();
        rig.Frame();
    }
}

TEST_F(ReelTest, ASpriteOutsideTheSetIsShownAsTheFirstSprite) {
    Reel& reel = rig.MakeReel(Tuning(0.4f, 0.05f), "no_such_symbol");
    // Index 3 is the payline element of a seven-sprite strip. The fallback must also leave the
    // strip whole, with s0 on it once.
    EXPECT_EQ(SpriteOf(*reel.SymbolsOnReel()[3]), "s0");
    EXPECT_TRUE(log.Contains("the symbol set has no sprite no_such_symbol"));
    ExpectWholeStrip(reel, 7, H);
}

TEST_F(ReelTest, TheLeadingSymbolIsRecycledInTheFirstStep) {
    for (int sprites : {7, 8}) {
        SCOPED_TRACE(sprites);
        rig.SetSymbolCount(sprites);
        Reel& reel = rig.MakeReel(Tuning(0.25f, 0.05f), "s0");
        // A copy, because the reel reorders its own list when it recycles; the reference taken
        // after the frame shows the new order.
        std::vector<SymbolObject*> before = reel.SymbolsOnReel();
        const float trailingY = Y(*before.back());
        reel.SetChosenSymbol("s1");
        reel.StartSpin();
        rig.Frame();  // the zero start delay ends at this frame's end: the first step moves then
        const auto& after = reel.SymbolsOnReel();
        // The leading symbol rests on the despawn line with seven sprites and beyond it with
        // eight, so even a small first step is enough to recycle it.
        const float moved = reel.CurrentVelocity() * Step;
        ASSERT_GT(moved, 0.0f);
        EXPECT_EQ(after.back(), before.front()) << "the old leading symbol went to the back";
        EXPECT_EQ(after.front(), before[1]);
        // With seven sprites the trailing symbol was at 360, so the recycled one must land at 480
        // - moved. Leaving out the step's movement would open a gap in the spacing.
        EXPECT_FLOAT_EQ(Y(*after.back()), trailingY - moved + H) << "one spacing behind the trailing symbol";
        ExpectWholeStrip(reel, static_cast<size_t>(sprites), H);
        rig.RunUntilStopped({&reel});
        reel.GetGameObject().Destroy();
        rig.Frame();
    }
}

TEST_F(ReelTest, AZeroStartDurationReachesCruiseSpeedInTheFirstStep) {
    ReelSettings tuning = Tuning(0.4f, 0.05f);
    tuning.StartSpinDuration = 0.0f;
    Reel& reel = rig.MakeReel(tuning);
    // This is 2^31, used where dividing by a zero duration would fail. One step of it adds about
    // 43 million units per second, so the exact cruise speed expected below also shows that the
    // velocity is capped.
    EXPECT_FLOAT_EQ(reel.StartAcceleration(), 2147483648.0f);
    reel.SetChosenSymbol("s5");
    reel.StartSpin();
    EXPECT_EQ(reel.CurrentPhase(), Reel::Phase::Waiting);
    EXPECT_TRUE(reel.IsSpinning()) << "spinning from the request on, also while it waits";
    rig.Frame();
    EXPECT_FLOAT_EQ(reel.CurrentVelocity(), tuning.ConstSpinVelocity);
    // The speed is reached in the first step, but the phase is checked after a second frame.
    rig.Frame();
    EXPECT_EQ(reel.CurrentPhase(), Reel::Phase::Cruising);
    EXPECT_NE(rig.RunUntilStopped({&reel}), -1);
}

TEST_F(ReelTest, DerivedAccelerationsAndBrakingWindow) {
    ReelSettings tuning = Tuning(0.4f, 0.05f);
    tuning.ConstSpinVelocity = 2000.0f;
    tuning.MinStopSpinVelocity = 200.0f;
    tuning.StartSpinDuration = 0.5f;
    tuning.StopSpinDuration = 0.6f;
    Reel& reel = rig.MakeReel(tuning);
    // 2000 / 0.5 = 4000 for the start, and (200 - 2000) / 0.6 = -3000 for the stop.
    EXPECT_FLOAT_EQ(reel.StartAcceleration(), 4000.0f);
    EXPECT_FLOAT_EQ(reel.EndAcceleration(), -3000.0f);
    EXPECT_FLOAT_EQ(reel.BrakingWindow(), 540.0f);  // |0.5 × -3000 × 0.36|

    // The field is written directly, so the values derived from it have to be refreshed by the
    // call below. With no stop duration there is no distance to brake over.
    reel._stopSpinDuration = 0.0f;
    reel.OnSpinDurationParamUpdate();
    EXPECT_FLOAT_EQ(reel.BrakingWindow(), 0.0f);
}

// Records the chosen symbol's position after every frame of a spin.
std::vector<float> TrackChosen(Testing::ReelRig& rig, Reel& reel, int cap = 2000) {
    std::vector<float> track;
    // The cap ends the loop for a reel that does not stop; callers then find it still spinning.
    // StartSpin must come first: an idle reel gives an empty track, which has no smallest or
    // largest element to read.
    while (reel.IsSpinning() && static_cast<int>(track.size()) < cap) {
        rig.Frame();
        track.push_back(Y(*reel.ChosenSymbol()));
    }
    return track;
}

TEST_F(ReelTest, AChosenSymbolAlreadyPastThePaylineGoesRoundAndStopsOnItsNextArrival) {
    // No start phase and no minimum spin time: braking begins after the first step, when the
    // chosen symbol (the one on the payline) has just moved past it.
    ReelSettings tuning = Tuning(0.3f, 0.1f);
    tuning.StartSpinDuration = 0.0f;
    tuning.TotalSpinDuration = 0.0f;
    Reel& reel = rig.MakeReel(tuning, "s4");
    reel.SetChosenSymbol("s4");
    // The symbol is on the payline already, so any movement at all puts it past.
    ASSERT_EQ(Y(*reel.ChosenSymbol()), 0.0f);
    int stops = 0;
    auto onStop = reel.StoppedSpinning.Subscribe([&](Reel&) { ++stops; });
    reel.StartSpin();

    // At 0.3 H per step the chosen symbol is now at -36.
    rig.Frame();  // first step at cruise speed
    rig.Frame();  // first brake step, measured past the payline
    EXPECT_EQ(reel.CurrentPhase(), Reel::Phase::Braking);
    // Decided as braking begins: the symbol is already behind the payline, so the reel has to
    // bring it round instead of pulling it back.
    EXPECT_TRUE(reel.HasToGoAround());
    const std::vector<float> track = TrackChosen(rig, reel);
    ASSERT_FALSE(reel.IsSpinning());

    // It went on down past the despawn line, was moved to the back of the strip, and came round.
    const float lowest = *std::min_element(track.begin(), track.end());
    const float highest = *std::max_element(track.begin(), track.end());
    // Positions are read after the step, when a symbol that crossed the line has already been
    // moved to the back. The lowest one seen may therefore be up to one cruise step, 36 units,
    // short of the line at -360.
    EXPECT_LE(lowest, reel.DespawnLine() + 0.3f * H);
    // Recycling lifts the symbol by the whole strip of seven spacings: crossing at -3 H - e puts
    // it at 4 H - e, with e at most one step.
    EXPECT_GE(highest, 3.0f * H);
    // Compared exactly, not within a tolerance: the stop has to place the symbol on 0, and
    // whatever was left of the last step must not remain.
    EXPECT_EQ(Y(*reel.ChosenSymbol()), 0.0f);
    EXPECT_EQ(reel.PaylineSymbol(), reel.ChosenSymbol());
    EXPECT_EQ(stops, 1);
    ExpectWholeStrip(reel, 7, H);
}

TEST_F(ReelTest, AnOvershootDuringBrakingIsSnappedBack) {
    // The chosen symbol is one spacing ahead; the first step (0.9 h) leaves it 0.1 h before the
    // payline, braking drops to the floor at once, and the floor's step (0.5 h) carries it 0.4 h
    // past: it was not past when braking began, so it is snapped back instead of going round.
    ReelSettings tuning = Tuning(0.9f, 0.5f);
    tuning.StartSpinDuration = 0.0f;
    tuning.TotalSpinDuration = 0.0f;
    Reel& reel = rig.MakeReel(tuning, "s0");
    SymbolObject* start = reel.PaylineSymbol();
    SymbolObject* next = reel.SymbolsOnReel()[4];  // one spacing above the payline: arrives next
    ASSERT_FLOAT_EQ(Y(*next), H);
    reel.SetChosenSymbol(SpriteOf(*next));
    reel.StartSpin();

    const std::vector<float> track = TrackChosen(rig, reel);
    ASSERT_FALSE(reel.IsSpinning());
    ASSERT_GE(track.size(), 3u);
    // In units: 120 - 108 = 12 after the cruise step, 12 - 60 = -48 after the floor step, then the
    // snap to 0.
    EXPECT_NEAR(track[0], 0.1f * H, 1e-3f);
    EXPECT_NEAR(track[1], -0.4f * H, 1e-3f) << "visible past the payline for one step";
    EXPECT_EQ(track.back(), 0.0f);
    EXPECT_EQ(track.size(), 3u) << "snapped back, not sent round the strip";
    // The snap has to move all symbols by the same amount. Pulling back the chosen one alone would
    // leave its neighbours 48 units off.
    EXPECT_FLOAT_EQ(Y(*start), -H) << "the strip moved on by exactly one spacing";
}

TEST_F(ReelTest, StartSpinWhileSpinningIsIgnored) {
    Reel& reel = rig.MakeReel(Tuning(0.4f, 0.05f));
    int starts = 0;
    auto onStart = reel.StartedSpinning.Subscribe([&](Reel& r) {
        EXPECT_EQ(&r, &reel);
        ++starts;
    });
    reel.SetChosenSymbol("s3");
    reel.StartSpin();
    // The reel refuses a new spin from the request on, before any frame has run.
    EXPECT_FALSE(reel.CanSpin());
    for (int i = 0; i < 10; ++i) rig.Frame();
    // Ten frames in, a repeated request must neither raise the start event again nor change the
    // symbol the reel stops on.
    reel.StartSpin();
    EXPECT_EQ(starts, 1);
    EXPECT_NE(rig.RunUntilStopped({&reel}), -1);
    EXPECT_EQ(SpriteOf(*reel.PaylineSymbol()), "s3");
}

TEST_F(ReelTest, TheSpinTimerCountsStartingAndCruisingStepsOnly) {
    ReelSettings tuning = Tuning(0.4f, 0.05f);
    tuning.StartSpinDuration = 0.1f;  // five steps
    tuning.TotalSpinDuration = 0.6f;
    Reel& reel = rig.MakeReel(tuning);
    reel.SetChosenSymbol("s6");
    reel.StartSpin();
    int lastNotBraking = 0;
    for (int frame = 1; reel.IsSpinning() && frame < 2000; ++frame) {
        rig.Frame();
        // Each frame runs one step and the first step falls in frame 1, so the last frame outside
        // braking is also the number of timed steps. The minimum of 0.6 s takes 30 of them.
        if (reel.CurrentPhase() != Reel::Phase::Braking && reel.IsSpinning()) lastNotBraking = frame;
        if (reel.CurrentPhase() == Reel::Phase::Braking) {
            EXPECT_NEAR(reel.SpinTimer(), lastNotBraking * Step, 1e-4f) << "braking steps are not counted";
            // The timer is a sum of many 0.02 steps, so it may fall a hair short of the total; the
            // small margin absorbs that.
            EXPECT_GE(reel.SpinTimer() + 1e-4f, tuning.TotalSpinDuration);
        }
    }
    EXPECT_FALSE(reel.IsSpinning());
}

TEST_F(ReelTest, NoObjectIsCreatedOrDestroyedDuringASpin) {
    Reel& reel = rig.MakeReel(Tuning(0.45f, 0.05f));
    rig.Frame();  // objects of the layout settle
    const std::vector<SymbolObject*> strip = reel.SymbolsOnReel();
    const size_t children = reel.GetGameObject().ChildCount();
    reel.SetChosenSymbol("s6");
    reel.StartSpin();
    while (reel.IsSpinning()) {
        rig.Frame();
        ASSERT_EQ(reel.GetGameObject().ChildCount(), children);
        // The count alone would miss a symbol destroyed and replaced within the same frame, so
        // each child is checked as well.
        for (size_t i = 0; i < children; ++i) ASSERT_FALSE(reel.GetGameObject().Child(i).IsDestroyed());
    }
    std::vector<SymbolObject*> after = reel.SymbolsOnReel();
    std::vector<SymbolObject*> sortedBefore = strip;
    // Recycling changes the order, so both copies are sorted by address and the comparison is
    // about which objects they hold.
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, sortedBefore) << "the same symbol objects, only reordered";
}

struct TuningCase {
    const char* name;
    int sprites;
    ReelSettings settings;
};

std::vector<TuningCase> TuningCases() {
    // Takes the settings by value, so each case changes its own copy and base stays as it is for
    // the next.
    auto with = [](ReelSettings s, const std::function<void(ReelSettings&)>& change) {
        change(s);
        return s;
    };
    // Steps that are no simple fraction of the spacing, so no stop can happen by a lucky landing.
    const ReelSettings base = Tuning(0.4137f, 0.0431f);
    // The cases push one limit each. With a stop duration of 3 s the braking window is 0.5 *
    // (2482.2 - 258.6) * 3, about 3335 units, more than twice the 1560 units of the 13-symbol
    // strip. With the floor equal to cruise, braking does not slow the reel at all.
    return {
        {"game-like", 13, base},
        {"eight sprites, upward", 8, with(base, [](auto& s) { s.Direction = SpinDirection::Up; })},
        {"zero start", 7, with(base, [](auto& s) { s.StartSpinDuration = 0.0f; })},
        {"zero stop duration", 7, with(base, [](auto& s) { s.StopSpinDuration = 0.0f; })},
        {"no minimum time", 9, with(base, [](auto& s) { s.TotalSpinDuration = 0.0f; })},
        {"long start outlasts the minimum", 7, with(base, [](auto& s) {
             s.StartSpinDuration = 1.5f;
             s.TotalSpinDuration = 0.5f;
         })},
        {"long brake window", 13, with(base, [](auto& s) { s.StopSpinDuration = 3.0f; })},
        {"floor equals cruise", 7, with(base, [](auto& s) { s.MinStopSpinVelocity = s.ConstSpinVelocity; })},
        {"slow, with delays", 7, with(Tuning(0.07f, 0.02f), [](auto& s) {
             s.StartDelay = 0.1f;
             s.StartDelayDeviation = 0.08f;
         })},
        {"fast, odd step", 11, Tuning(0.9373f, 0.113f)},
        {"fast, zero stop duration", 11, with(Tuning(0.9373f, 0.113f), [](auto& s) { s.StopSpinDuration = 0.0f; })},
    };
}

TEST_F(ReelTest, EveryReelStopsExactlyOnItsChosenSymbolOverSeededSpinsAndTunings) {
    for (const TuningCase& c : TuningCases()) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed);
            // Seeded from the loop, so the seed in the trace is enough to repeat a failing run:
            // the start symbol and all four targets follow from it.
            Utility::Random::RandomUtil::Seed(seed);
            rig.SetSymbolCount(c.sprites);
            const auto& sprites = rig.symbols.Sprites;
            Reel& reel = rig.MakeReel(c.settings, *Utility::Random::RandomUtil::ChooseRandomItem(sprites));
            // The same reel spins four times, so later spins start from a strip the earlier ones
            // have reordered. An eight-sprite reel starts with its leading symbol at 4 H, but
            // after a stop that symbol must be no further out than 3 H.
            for (int spin = 0; spin < 4; ++spin) {
                const std::string target = *Utility::Random::RandomUtil::ChooseRandomItem(sprites);
                reel.SetChosenSymbol(target);
                reel.StartSpin();
                ASSERT_NE(rig.RunUntilStopped({&reel}), -1) << "spin " << spin << " never stopped";
                ASSERT_EQ(Y(*reel.ChosenSymbol()), 0.0f) << "spin " << spin;
                ASSERT_EQ(SpriteOf(*reel.PaylineSymbol()), target);
                ExpectWholeStrip(reel, static_cast<size_t>(c.sprites), c.settings.SymbolHeight);
                // Nothing lies beyond the despawn line at rest, so the next spin starts clean.
                ASSERT_LT(std::fabs(Y(*reel.SymbolsOnReel().front())), std::fabs(reel.DespawnLine()) + 1e-3f);
            }
            reel.GetGameObject().Destroy();
            rig.Frame();
        }
    }
}

TEST_F(ReelTest, SwitchingTheReelOffMidSpinLeavesItAtRestOnItsChosenSymbol) {
    Reel& reel = rig.MakeReel(Tuning(0.4f, 0.05f));
    reel.SetChosenSymbol("s2");
    reel.StartSpin();
    // 15 steps are 0.3 s, well inside the 1 s minimum, so the reel is certainly still moving when
    // it is switched off.
    for (int i = 0; i < 15; ++i) rig.Frame();
    ASSERT_TRUE(reel.IsSpinning());
    // Switching off ends the spin at once, with no further frame, and still puts the chosen symbol
    // on the payline.
    reel.GetGameObject().SetActive(false);
    EXPECT_FALSE(reel.IsSpinning());
    EXPECT_EQ(Y(*reel.ChosenSymbol()), 0.0f);
    // Switching on again does not resume the old spin; the reel must accept a new target and reach
    // it.
    reel.GetGameObject().SetActive(true);
    reel.SetChosenSymbol("s5");
    reel.StartSpin();
    EXPECT_NE(rig.RunUntilStopped({&reel}), -1);
    EXPECT_EQ(SpriteOf(*reel.PaylineSymbol()), "s5");
}

}  // namespace
