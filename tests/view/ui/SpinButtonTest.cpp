/*
 * Drives the spin button with injected pointer presses and counted frames, and judges it by how
 * often SpinButtonPushed is raised. A short press asks for a spin on release, while a hold asks
 * for it at the threshold and turns auto-spin on. From then on each stop of the slot machine leads
 * to another request after a delay, unless auto-spin is paused, blocked or ended. LoadButton has
 * to run before the pointer helpers, which find their target through the button it creates.
 */
#include "view/ui/SpinButton.h"

#include "model/AutoSpin.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "signals/SlotMachineStoppedSpinning.h"
#include "view/slot_machine/SlotSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Vorn;
using View::UI::SpinButton;

// 0.5 s of hold is 25 frames of 1/50 s; the auto spins follow 0.3 s (15 frames) after a stop.
constexpr float TimeForToggle = 0.5f;
constexpr float AutoSpinDelay = 0.3f;
constexpr int ToggleFrames = 25;
constexpr int DelayFrames = 15;

class SpinButtonTest : public Testing::SlotSceneFixture {
protected:
    // Builds the button inside the scene load. Its parts and timings are set directly, Init gets
    // its arguments through the wiring, and the signal is set in an injection step of its own
    // because it needs the container to reach the hub.
    void LoadButton() {
        Load([this](Platform::Engine::Scene& scene, Installer::SceneWiring& wiring) {
            auto& object = scene.CreateObject("SpinButton");
            // The size gives the button an area whose centre the injected pointer events can hit.
            object.Transform().SetSizeDelta({200.0f, 100.0f});
            const auto& sprites = scene.Services().sprites;
            auto& image = object.AddComponent<Platform::Engine::Image>(sprites, "button_spin");
            auto& pressable = object.AddComponent<Platform::Engine::Button>(&image);
            pressable.SetSpriteState({nullptr, sprites.Get("button_spin_pressed"), nullptr, nullptr});
            button = &object.AddComponent<SpinButton>();
            button->_image = &image;
            button->_button = &pressable;
            button->_timeForToggle = TimeForToggle;
            button->_autoSpinStartDelay = AutoSpinDelay;
            button->_autoSpinDefaultSprite = sprites.Get("button_spin_auto");
            wiring.Inject(*button, &SpinButton::Init);
            wiring.AddInjection([this](Platform::DI::Container& c) {
                button->_pushedButtonSignal = &c.Resolve<Platform::FlowGraph::FlowSignalHub>().Define("SpinButtonPushed");
            });
        });
    }

    int Pushes() const { return recorder->Count("SpinButtonPushed"); }
    Platform::Engine::Vector2 Centre() { return button->Transform().WorldBounds().Center(); }
    void Down() { Engine().GetInput().InjectPointerDown(Centre()); }
    void Up() { Engine().GetInput().InjectPointerUp(Centre()); }
    void Tap() { Engine().GetInput().InjectTap(Centre()); }
    void Stopped() { AppHub().Fire<Signals::SlotMachineStoppedSpinning>(); }
    const std::string& Shown() const { return button->_image->GetSprite()->Name(); }
    const std::string& PressedLook() const { return button->_button->GetSpriteState().pressed->Name(); }
    Model::AutoSpin& Model() { return App().Resolve<Model::AutoSpin>(); }

    // Holds the button into auto-spin; the first spin has been asked for when it returns.
    void EnterAutoSpin() {
        Down();
        // The two frames beyond the threshold leave room for the press to be taken in and for
        // rounding in the summed frame times.
        Frames(ToggleFrames + 2);
        Up();
        Frames(1);
        // A fatal assertion returns from this helper alone; the calling test carries on after it.
        ASSERT_TRUE(button->IsInAutoSpinMode());
    }

    SpinButton* button = nullptr;
};

TEST_F(SpinButtonTest, ATapRequestsExactlyOneSpinOnRelease) {
    LoadButton();
    Tap();
    Frames(3);
    EXPECT_EQ(Pushes(), 1);
    EXPECT_FALSE(button->IsInAutoSpinMode());
    EXPECT_FALSE(Model().IsInAutoSpinMode());
    // Waits longer than threshold and delay together, 40 frames, to show that the tap left no hold
    // or delay running, before a stop is tried as well.
    Frames(ToggleFrames + DelayFrames);
    Stopped();
    Frames(DelayFrames + 2);
    EXPECT_EQ(Pushes(), 1) << "without auto-spin a stop asks for nothing";
}

TEST_F(SpinButtonTest, HoldingRequestsTheFirstSpinAtTheThresholdAndSwitchesToAutoSpin) {
    LoadButton();
    Down();
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging if the request never comes.
    while (Pushes() == 0 && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(Pushes(), 1);
    // Accepts 25 to 27 frames.
    EXPECT_NEAR(frames, ToggleFrames + 1, 1) << "when the hold reaches the threshold, still held";
    EXPECT_TRUE(button->IsInAutoSpinMode());
    EXPECT_TRUE(Model().IsInAutoSpinMode());
    EXPECT_EQ(Shown(), "button_spin_auto");
    // The pressed look changes along with the normal one, so a press during auto-spin does not
    // show the default pressed sprite.
    EXPECT_EQ(PressedLook(), "button_spin_auto");
    Frames(20);
    Up();
    Frames(3);
    EXPECT_EQ(Pushes(), 1) << "releasing later asks for nothing more";
    EXPECT_TRUE(button->IsInAutoSpinMode());

    Stopped();
    // Brackets the delay of 15 frames: after 13 nothing has been asked for, after 16 the second
    // request is there.
    Frames(DelayFrames - 2);
    EXPECT_EQ(Pushes(), 1);
    Frames(3);
    EXPECT_EQ(Pushes(), 2) << "the next auto spin after the delay";
}

TEST_F(SpinButtonTest, WithAutoSpinDisabledALongPressGivesOneSpinAndStaysInDefaultMode) {
    LoadButton();
    button->SetAutoSpinEnabled(false);
    Down();
    Frames(ToggleFrames + 2);
    // Still held at this point: disabling auto-spin does not move the request to the release, it
    // only keeps the mode from switching.
    EXPECT_EQ(Pushes(), 1);
    Frames(10);
    Up();
    Frames(2);
    EXPECT_EQ(Pushes(), 1);
    EXPECT_FALSE(button->IsInAutoSpinMode());
    EXPECT_EQ(Shown(), "button_spin");
    EXPECT_EQ(PressedLook(), "button_spin_pressed");
}

TEST_F(SpinButtonTest, APressDuringAutoSpinEndsItOnReleaseAndNothingMoreIsRequested) {
    LoadButton();
    EnterAutoSpin();
    Down();
    // Held for 30 frames, past the threshold, to show that a long press during auto-spin neither
    // asks for a spin nor ends the mode early.
    Frames(ToggleFrames + 5);
    EXPECT_TRUE(button->IsInAutoSpinMode()) << "ends on release, not on press";
    Up();
    Frames(2);
    EXPECT_FALSE(button->IsInAutoSpinMode());
    EXPECT_FALSE(Model().IsInAutoSpinMode());
    EXPECT_EQ(Shown(), "button_spin");
    EXPECT_EQ(Pushes(), 1) << "the press asked for no spin";
    Stopped();  // the spin that was running completes
    Frames(DelayFrames + 5);
    EXPECT_EQ(Pushes(), 1);
}

TEST_F(SpinButtonTest, PausingDuringAPressCancelsItsSpin) {
    LoadButton();
    Down();
    Frames(5);
    // Five frames into the press, well before the threshold. The remaining 30 held frames and the
    // release must then ask for nothing, and the tap further down shows that the next press works
    // as usual.
    button->PauseAutoSpin();
    Frames(ToggleFrames + 5);
    Up();
    Frames(2);
    EXPECT_EQ(Pushes(), 0);
    EXPECT_FALSE(button->IsInAutoSpinMode());
    EXPECT_FALSE(button->IsPaused()) << "the press ended the pause";
    Tap();
    Frames(3);
    EXPECT_EQ(Pushes(), 1);
}

TEST_F(SpinButtonTest, PauseResumeAndBlockSteerAutoSpin) {
    LoadButton();
    EnterAutoSpin();
    button->PauseAutoSpin();
    Stopped();
    Frames(DelayFrames + 5);
    EXPECT_EQ(Pushes(), 1) << "paused: the stop starts nothing";
    EXPECT_TRUE(button->IsInAutoSpinMode());

    // The stop that arrived during the pause is not repeated. Resuming alone has to bring the next
    // request, within 17 frames.
    button->ResumeAutoSpin();
    Frames(DelayFrames + 2);
    EXPECT_EQ(Pushes(), 2) << "resumed: the next spin after the delay";

    Stopped();
    // The stop has just started the delay, so blocking has to cancel a request that is already
    // waiting as well as leave the mode.
    button->BlockAutoSpin();
    Frames(DelayFrames + 5);
    EXPECT_EQ(Pushes(), 2) << "blocked: the waiting spin is not asked for";
    EXPECT_FALSE(button->IsInAutoSpinMode());
    EXPECT_FALSE(Model().IsInAutoSpinMode());
}

TEST_F(SpinButtonTest, AButtonOfALaterSceneGoesOnWithAutoSpin) {
    // The order matters: the model must already say auto-spin before the button is created, as it
    // would when a new scene loads during auto-spin. The button takes the mode, sprite and first
    // request from there.
    Boot();
    Model().SetIsInAutoSpinMode(true);
    LoadButton();
    EXPECT_TRUE(button->IsInAutoSpinMode());
    EXPECT_EQ(Shown(), "button_spin_auto");
    Frames(DelayFrames + 2);
    EXPECT_EQ(Pushes(), 1) << "spins at once, without a stop first";
}

}  // namespace
