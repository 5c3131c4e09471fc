// The slot machine as the Game scene builds it, driven through its real button and reels.
#include "game/SlotMachineContent.h"

#include "content/TerritoryScenesFixture.h"
#include "controller/ICoinController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/PaylineRewardController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "game/CombinationFeedbackFlow.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "model/IShields.h"
#include "model/Payline.h"
#include "platform/engine/render/DrawListBatcher.h"
#include "platform/engine/render/Painter.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/flowgraph/SignalRecorder.h"
#include "view/ResourceView.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/slot_machine/Reel.h"
#include "view/slot_machine/SlotMachine.h"
#include "view/slot_machine/SymbolObject.h"
#include "view/ui/SpinButton.h"
#include "game/SpinFlow.h"
#include "support/BatchExecution.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Vorn;
using Controller::TargetCombo;
using Tables::ComboCategories;
using Tables::ComboValues;
using View::SlotMachine::SlotMachine;

// The object counts itself and then its whole subtree by recursion: a leaf gives 1, a parent with
// two leaves gives 3.
size_t CountObjects(const Platform::Engine::GameObject& object) {
    size_t count = 1;
    for (size_t i = 0; i < object.ChildCount(); ++i) count += CountObjects(object.Child(i));
    return count;
}

// Every test here begins in the Game scene with 40 energy and a recorder that is already attached,
// so the signal counts cover what happens after the scene has started.
class SlotMachineContentTest : public Testing::TerritoryScenesFixture {
protected:
    void SetUp() override {
        // The scene comes first because the recorder listens to a hub that belongs to the running
        // app. Energy is then set to a known amount, which lets the tests state exactly what is
        // left after each bet.
        Start("Game");
        recorder = std::make_unique<Platform::FlowGraph::SignalRecorder>(App<Platform::FlowGraph::FlowSignalHub>());
        App<Controller::SpinController>().SetEnergy(40);
    }

    SlotMachine& Machine() { return Component<SlotMachine>(); }
    Content::CombinationFeedbackFlow& Feedback() { return Component<Content::CombinationFeedbackFlow>(); }
    View::UI::SpinButton& Button() { return Component<View::UI::SpinButton>(); }
    // Decides the outcome of the coming spin: a test queues a combination before it taps, and
    // later finds the same one as the payline's last combination.
    void Queue(ComboCategories category, ComboValues amount) {
        Component<View::SlotMachine::PaylineCombinationEventHandler>().QueueCombination(category, amount, false);
    }
    // Runs frames until the condition holds, at most `seconds` of game time.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10.0) {
        // The condition is asked before each frame, so one that holds already costs no game time.
        // The number of rounds is the time limit divided by the length of a frame, rounded down.
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            if (condition()) return true;
            Frames(1);
        }
        // The last frame of the loop may be the one that met the condition, so it is asked once
        // more after it.
        return condition();
    }
    // Reels that stand still are not enough: the feedback for the combination must have ended as
    // well, otherwise a test would go on while the win is still being shown.
    bool SpinDone() { return !Machine().IsSpinning() && !Feedback().IsPlaying(); }
    std::string WinText() { return Find("WinText").FindChild("Label")->GetComponent<Platform::Engine::Text>()->GetText(); }
    // Sums the trees under all roots of the active scene, which gives one number to compare from
    // frame to frame.
    size_t SceneObjects() {
        size_t count = 0;
        for (size_t i = 0; i < Active().RootCount(); ++i) count += CountObjects(Active().Root(i));
        return count;
    }

    // Held by pointer because it can only be built in SetUp, once the app and its signal hub
    // exist.
    std::unique_ptr<Platform::FlowGraph::SignalRecorder> recorder;
};

TEST_F(SlotMachineContentTest, ATapSpinsTheReelsOntoTheDrawnCombinationAndPaysIt) {
    Queue(ComboCategories::Coin, ComboValues::Three);
    auto& coins = App<Controller::ICoinController>();
    // Balance and bet are read before the tap, since the spin takes energy at its start and pays
    // coins at its end.
    const int64_t coinsBefore = coins.Amount();
    const int32_t bet = App<Model::IBets>().CurrentModificator();
    Tap(Button().GetGameObject());
    Frames(1);  // the press is a tap once its frame has passed
    ASSERT_TRUE(Machine().IsSpinning());
    // The bet is gone while the reels are still turning: it is charged at the start of the spin,
    // not with the result.
    EXPECT_EQ(App<Model::IEnergy>().CurrentEnergy(), 40 - bet);
    EXPECT_EQ(recorder->Count("SpinButtonPushed"), 1);

    ASSERT_TRUE(RunUntil([&] { return SpinDone(); }));
    const auto& combination = App<Model::Payline>().LastCombination();
    EXPECT_EQ(combination.TargetCombo, (TargetCombo{ComboCategories::Coin, false, ComboValues::Three}));
    // The draw and the picture have to agree: on each reel, the sprite on the payline carries the
    // name that the combination holds for that reel.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Machine().Reels()[i]->PaylineSymbol()->Sprite()->Name(), combination.Get(i)) << "reel " << i;

    const auto payout = App<Controller::PaylineRewardController>().LastResourcePayout();
    EXPECT_EQ(payout.Resource, Model::GameResources::Coin);
    // With a payout of zero the balance check below would hold even if nothing had been paid, so
    // the test stops here in that case.
    ASSERT_GT(payout.Payout, 0);
    EXPECT_EQ(coins.Amount(), coinsBefore + payout.Payout);
    EXPECT_EQ(WinText(), "+" + View::ResourceView::CoinFormat(payout.Payout));
    Seconds(1.5);  // the counter counts up to the new amount
    EXPECT_EQ(Find("Coins").FindChild("Amount/Label")->GetComponent<Platform::Engine::Text>()->GetText(),
              View::ResourceView::CoinFormat(coins.Amount()));
    EXPECT_GE(recorder->Count("MoneyAmountChanged"), 1);
}

TEST_F(SlotMachineContentTest, NoObjectIsMadeOrDestroyedWhileTheReelsSpin) {
    // Gives the scene two frames to settle, so that objects made at its start are part of the
    // count taken next.
    Frames(2);
    const size_t objects = SceneObjects();
    Tap(Button().GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return Machine().IsSpinning(); }));
    // The count is compared before every frame until the reels stop, and the first difference ends
    // the test. This covers the whole spin, from the frame in which it was first seen to the last
    // turning one.
    while (Machine().IsSpinning()) {
        ASSERT_EQ(SceneObjects(), objects);
        Frames(1);
    }
}

TEST_F(SlotMachineContentTest, HoldingTheButtonSpinsByItselfUntilTheNextPress) {
    auto& input = runtime->Engine().GetInput();
    const auto centre = Button().Transform().WorldBounds().Center();
    // Press and release are injected apart, with a second of game time between them, because a tap
    // would end before the hold could switch auto-spin on.
    input.InjectPointerDown(centre);
    Seconds(1.0);  // longer than the toggle time
    input.InjectPointerUp(centre);
    Frames(2);
    EXPECT_TRUE(Button().IsInAutoSpinMode());
    EXPECT_EQ(recorder->Count("SpinButtonPushed"), 1) << "the first spin when the hold reached the threshold";

    const int32_t bet = App<Model::IBets>().CurrentModificator();
    // No further input is given, so the second and third spin must start by themselves. The limit
    // is 20 seconds instead of the usual 10 because several whole spins have to fit into it.
    ASSERT_TRUE(RunUntil([&] { return recorder->Count("StartedSpinning") >= 3; }, 20.0));
    // The wait ends as soon as the third start is seen, before a fourth spin can take its bet.
    // With a bet of 1 this leaves 40 - 3 = 37.
    EXPECT_EQ(App<Model::IEnergy>().CurrentEnergy(), 40 - 3 * bet) << "each spin took its bet";

    Tap(Button().GetGameObject());
    Frames(2);
    EXPECT_FALSE(Button().IsInAutoSpinMode());
    ASSERT_TRUE(RunUntil([&] { return SpinDone(); }));
    // Read only after the running spin has finished. The three seconds that follow give a further
    // automatic spin time to start and raise the count.
    const int spins = recorder->Count("StartedSpinning");
    Seconds(3.0);
    EXPECT_EQ(recorder->Count("StartedSpinning"), spins) << "no spin after auto-spin ended";
}

// Auto-spin that runs out of energy ends (SPIN's look comes back) and says when the next energy
// comes, as a tap on SPIN without energy does.
TEST_F(SlotMachineContentTest, WithoutEnergyAutoSpinEndsAndTheHintTellsWhenTheNextSpinComes) {
    App<Controller::SpinController>().SetEnergy(2);
    auto& input = runtime->Engine().GetInput();
    const auto centre = Button().Transform().WorldBounds().Center();
    input.InjectPointerDown(centre);
    Seconds(1.0);
    input.InjectPointerUp(centre);
    ASSERT_TRUE(RunUntil([&] { return App<Model::IEnergy>().CurrentEnergy() == 0 && SpinDone(); }, 20.0));
    Platform::Engine::GameObject& hint = Find("NoEnergyHint");
    ASSERT_TRUE(RunUntil([&] { return hint.ActiveInHierarchy(); }, 3.0));
    EXPECT_FALSE(Button().IsInAutoSpinMode()) << "AUTO goes dark";
    const auto text = hint.FindChild("Label")->GetComponent<Platform::Engine::Text>()->GetText();
    EXPECT_TRUE(text.starts_with("OUT OF ENERGY! NEXT SPIN IN ")) << text;
    const int spins = recorder->Count("StartedSpinning");
    Seconds(Content::SpinFlow::NoEnergySeconds + 0.5);
    EXPECT_FALSE(hint.ActiveInHierarchy());
    EXPECT_EQ(recorder->Count("StartedSpinning"), spins);

    // A tap without energy: nothing spins, the hint shows again.
    Tap(Button().GetGameObject());
    Frames(2);
    EXPECT_TRUE(hint.ActiveInHierarchy());
    EXPECT_FALSE(Machine().IsSpinning());
}

TEST_F(SlotMachineContentTest, AQueuedAttackThreeOfAKindSwitchesToTheAttackScene) {
    Queue(ComboCategories::Attack, ComboValues::Three);
    Tap(Button().GetGameObject());
    // The banner belongs to the feedback that plays between the stop of the reels and the change
    // of scene. Waiting for the Attack scene at once would run past it, so the test halts here and
    // reads the label while Game is still active.
    ASSERT_TRUE(RunUntil([&] { return Feedback().IsPlaying(); }));
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(Find("ComboBanner").FindChild("Label")->GetComponent<Platform::Engine::Text>()->GetText(), "ATTACK!");
    ASSERT_TRUE(RunUntil([&] { return SceneName() == "Attack"; }));
    // The combination is read after the switch, so it has to outlast the Game scene that drew it.
    EXPECT_EQ(App<Model::Payline>().LastCombination().TargetCombo,
              (TargetCombo{ComboCategories::Attack, false, ComboValues::Three}));
}

TEST_F(SlotMachineContentTest, ScreenshotsAtRestAndMidSpinShowTheMachine) {
    Frames(3);
    const auto& reels = Machine().Reels();
    // These places are measured once, at rest, and used for both pictures: during a spin the
    // strips move, while the reels' own bounds are expected to stay put.
    const auto window = reels[0]->Transform().WorldBounds();
    const float paylineY = reels[1]->Transform().WorldPosition().y;
    // Halfway between the right edge of the first reel and the left edge of the second. With edges
    // at 180 and 200 this is x = 190, a column outside both reels.
    const float between = (reels[0]->Transform().WorldBounds().XMax() + reels[1]->Transform().WorldBounds().XMin()) / 2;

    auto expectMachine = [&](const Platform::Engine::Texture& shot) {
        // The painter leaves out what the machine's window, the drums and the background hide;
        // painting all of it gives the same frame.
        Platform::Engine::Painter everything;
        // The engine's last draw list is painted a second time without culling, so both frames
        // come from the same commands. The bytes must be equal, with no tolerance, which fails as
        // soon as culling drops something that would have been visible.
        everything.SetCulling(false);
        Platform::Engine::Texture all(540, 960);
        everything.Paint(runtime->Engine().LastDrawList(), all);
        EXPECT_EQ(all.Bytes(), runtime->Engine().LastFrame().Bytes());
        // The size is settled before pixels are read at scene coordinates. A failing ASSERT leaves
        // only this lambda, not the test that calls it.
        ASSERT_EQ(shot.Width(), 540);
        ASSERT_EQ(shot.Height(), 960);
        // The three strips of symbols: many colours across the reels' window.
        EXPECT_GT(DistinctColours(shot, static_cast<int>(window.XMin()), static_cast<int>(window.YMin()),
                                  static_cast<int>(reels[2]->Transform().WorldBounds().XMax()),
                                  static_cast<int>(window.YMax())),
                  40u);
        // The red payline runs across the gap between the reels.
        const auto red = At(shot, {between, paylineY});
        // Red must be high while green and blue are low; a white pixel would pass the first limit
        // and fail the other two.
        EXPECT_GT(red.r, 0.75f);
        EXPECT_LT(red.g, 0.3f);
        EXPECT_LT(red.b, 0.3f);
    };
    const Platform::Engine::Texture rest = Screenshot("slot_machine_rest");
    expectMachine(rest);
    ExpectMatchesReference(rest, "slot_machine_rest");

    Tap(Button().GetGameObject());
    // Waiting for a phase of the last reel, rather than for a guessed time, ties the picture to a
    // definite point of the spin, which the comparison with a stored reference depends on.
    ASSERT_TRUE(RunUntil([&] { return Machine().Reels()[2]->CurrentPhase() == View::SlotMachine::Reel::Phase::Cruising; }));
    const Platform::Engine::Texture spinning = Screenshot("slot_machine_spinning");
    expectMachine(spinning);
    ExpectMatchesReference(spinning, "slot_machine_spinning");
    // The strips have moved: the middle row of the first reel no longer shows what it showed.
    int changed = 0;
    // Every third pixel in both directions is sampled, about a ninth of the first reel's area. An
    // area of 150 by 300 would give 50 * 100 = 5000 samples, of which more than 200 must have
    // changed.
    for (int y = static_cast<int>(window.YMin()); y < static_cast<int>(window.YMax()); y += 3)
        for (int x = static_cast<int>(window.XMin()); x < static_cast<int>(window.XMax()); x += 3) {
            const auto a = At(rest, {static_cast<float>(x), static_cast<float>(y)});
            const auto b = At(spinning, {static_cast<float>(x), static_cast<float>(y)});
            // The differences of the three channels are added up, so 0.1 + 0.05 + 0.1 = 0.25
            // counts as changed and a total of 0.15 does not. The comparison is evaluated before
            // the conditional, so each sample adds 1 or 0.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f ? 1 : 0;
        }
    EXPECT_GT(changed, 200);
}

// The browser's WebGL back end draws the game's own frames, at rest and mid-spin (the reels turning,
// tilted), as the painter does: its batches executed as its shaders do give the painter's picture
// within the painter's tolerance, at the screen's size and at twice it (a high-density phone), in a
// few draw calls.
TEST_F(SlotMachineContentTest, TheWebGlBatchesOfTheGameFrameGiveThePaintersPicture) {
    auto expectAlike = [&](const char* moment) {
        SCOPED_TRACE(moment);
        runtime->Engine().RenderFrame();  // headless, a frame's list is made only when it is drawn
        const Platform::Engine::DrawList& list = runtime->Engine().LastDrawList();
        ASSERT_GT(list.Size(), 50u);
        for (const int scale : {1, 2}) {
            const int w = 540 * scale, h = 960 * scale;
            Platform::Engine::GlyphAtlas atlas;
            Platform::Engine::DrawListBatcher batcher;
            batcher.SetGlyphAtlas(&atlas);
            batcher.Build(list, w, h);
            Platform::Engine::Texture painted(w, h);
            Platform::Engine::Painter().Paint(list, painted);
            const auto difference = Testing::Compare(Testing::ExecuteBatches(batcher, w, h), painted);
            EXPECT_LE(difference.meanPerChannel, 1.0) << "scale " << scale;
            EXPECT_LE(difference.shareOff, 0.005) << "scale " << scale;
            // The texts share the atlas: the frame's two dozen pictures take a handful of batches
            // (measured: 8, against 24 with a picture per glyph).
            EXPECT_LE(batcher.Batches().size(), 10u) << "draw calls";
        }
    };
    Frames(3);
    expectAlike("at rest");
    Tap(Button().GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return Machine().Reels()[2]->CurrentPhase() == View::SlotMachine::Reel::Phase::Cruising; }));
    expectAlike("mid-spin");
}

TEST_F(SlotMachineContentTest, EverySymbolOfTheSetHasAPictureOfItsOwn) {
    const auto& sprites = runtime->Engine().Sprites();
    const auto& names = assets->SymbolHelper.Sprites;
    // Each picture is compared with those before it, so every pair is met once: five names give
    // ten comparisons. The textures are compared, not the names, which catches two symbols that
    // share one picture.
    for (size_t i = 0; i < names.size(); ++i) {
        auto sprite = sprites.Find(names[i]);
        ASSERT_NE(sprite, nullptr) << names[i];
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(sprite->SharedTexture(), sprites.Find(names[j])->SharedTexture())
                << names[i] << " looks like " << names[j];
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Sprite not found: " + names.front()), 0);
}

}  // namespace

// The panel shows one icon per shield held, never one for a shield the level does not allow: the
// icons beyond the level's maximum start hidden, and the update leaves them alone.
TEST_F(SlotMachineContentTest, TheShieldsPanelShowsAnIconPerShieldHeldAndNoMore) {
    const int32_t max = App<Model::IShields>().Max();
    ASSERT_GE(max, 1);
    auto shown = [&] {
        int count = 0;
        for (size_t i = 0; i < Find("Shields").ChildCount(); ++i)
            count += Find("Shields").Child(i).ActiveInHierarchy() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), App<Model::IShields>().Amount()) << "as the scene starts";
    for (int32_t amount = 0; amount <= max; ++amount) {
        SCOPED_TRACE(amount);
        App<Controller::ShieldController>().SetShields(amount);
        Frames(1);
        EXPECT_EQ(shown(), amount);
    }
}
