/*
 * Builds the slot machine's controls and returns pointers to them. BuildSlotControls first makes a
 * root that fills the given place, then three builders hang the spin button, the bet button and
 * the energy bar under it and hand their views to the wiring. The builders set positions, sprites
 * and starting texts; the live values come through the views or through whoever holds the returned
 * SlotControls. Positions are fractions of the parent.
 */
#include "game/SlotControlsContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/BetController.h"
#include "controller/SpinController.h"
#include "installer/SceneWiring.h"
#include "model/AutoSpin.h"
#include "model/IBets.h"
#include "model/IEnergy.h"
#include "platform/engine/render/SpriteRegistry.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "view/slot_machine/BetView.h"
#include "view/slot_machine/SpinSlider.h"
#include "view/slot_machine/SpinView.h"
#include "view/ui/SpinButton.h"

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using W = Widgets;

namespace {

// Editor values of the spin button.
constexpr float TimeForToggleSeconds = 0.6f;
constexpr float AutoSpinStartDelaySeconds = 0.35f;

const Color Pale = Color::FromBytes(220, 214, 235);

View::UI::SpinButton& BuildSpinButton(Scene& scene, Installer::SceneWiring& wiring, GameObject& root) {
    const auto& sprites = scene.Services().sprites;
    GameObject& object = W::Area(scene, &root, "SpinButton", {0.31f, 0.025f}, {0.69f, 0.14f});
    auto& image = W::Picture(object, "button_spin", true);
    auto& button = object.AddComponent<Platform::Engine::Button>(&image);
    // Only the pressed sprite is supplied; the other three entries are left null.
    button.SetSpriteState({nullptr, sprites.Get("button_spin_pressed"), nullptr, nullptr});
    auto& spin = object.AddComponent<View::UI::SpinButton>();
    // The view works on the image and button of its own object; they and the two times are filled
    // in before Inject, so Init finds them set.
    spin._image = &image;
    spin._button = &button;
    spin._timeForToggle = TimeForToggleSeconds;
    spin._autoSpinStartDelay = AutoSpinStartDelaySeconds;
    spin._autoSpinDefaultSprite = sprites.Get("button_spin_auto");
    wiring.Inject(spin, &View::UI::SpinButton::Init);

    GameObject& hint = W::Area(scene, &root, "AutoSpinHint", {0.71f, 0.03f}, {0.97f, 0.075f});
    W::Label(scene, hint, "HOLD SPIN\nFOR AUTO", 11.0f, Pale);
    return spin;
}

// The two labels are not given to BetView here but stored in made, so that the holder of
// SlotControls can write the bet and its maximum; until then both read x1.
void BuildBet(Scene& scene, Installer::SceneWiring& wiring, GameObject& root, SlotControls& made) {
    const auto& sprites = scene.Services().sprites;
    GameObject& object = W::Area(scene, &root, "BetButton", {0.04f, 0.04f}, {0.28f, 0.125f});
    auto& image = W::Picture(object, "button_bet", true);
    made.betButton = &object.AddComponent<Platform::Engine::Button>(&image);
    made.betButton->SetSpriteState({nullptr, sprites.Get("button_bet_pressed"), nullptr, nullptr});
    made.betLabel = &W::Label(scene, object, "BET x1", 20.0f);
    made.bet = &object.AddComponent<View::SlotMachine::BetView>();
    wiring.Inject(*made.bet, &View::SlotMachine::BetView::Init);

    GameObject& max = W::Area(scene, &root, "MaxBet", {0.71f, 0.08f}, {0.97f, 0.125f});
    made.maxBetLabel = &W::Label(scene, max, "MAX x1", 16.0f, Palette::Gold);
}

void BuildEnergyBar(Scene& scene, Installer::SceneWiring& wiring, GameObject& root, SlotControls& made) {
    GameObject& bar = W::Area(scene, &root, "EnergyBar", {0.14f, 0.19f}, {0.76f, 0.225f});
    W::Picture(bar, "bar_back");
    GameObject& fill = W::Area(scene, &bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Picture(fill, "bar_fill_energy");
    auto& slider = bar.AddComponent<Platform::Engine::Slider>(0.0f, 1.0f, 0.0f);
    // Together with the 0 to 1 range this lets the bar stand only empty or full, so a wider range
    // has to be set before it can show steps in between.
    slider.SetWholeNumbers(true);
    slider.SetFill(&fill);
    GameObject& icon = W::At(scene, &bar, "Icon", {0.0f, 0.5f}, {44.0f, 44.0f});
    // The bolt is anchored at the middle of the bar's left edge and then moved 24 units further
    // left, so that it covers less of the fill.
    icon.Transform().SetAnchoredPosition({-24.0f, 0.0f});
    W::Picture(icon, "bolt");
    made.energyBar = &bar.AddComponent<View::SlotMachine::SpinSlider>();
    made.energyBar->_slider = &slider;
    GameObject& amount = W::Area(scene, &root, "EnergyAmount", {0.77f, 0.19f}, {0.99f, 0.225f});
    made.energyBar->_text = &W::Label(scene, amount, "", 20.0f, Color::White());
    wiring.Inject(*made.energyBar, &View::SlotMachine::SpinSlider::Init);

    GameObject& bonus = W::Area(scene, &root, "BonusEnergy", {0.77f, 0.158f}, {0.99f, 0.188f});
    made.bonusEnergy = &W::Label(scene, bonus, "", 14.0f, Palette::Gold);
    // Has the same left and right edges as the bar, and its top at 0.188 lies just under the bar's
    // lower edge at 0.19.
    GameObject& timer = W::Area(scene, &root, "RegenTimer", {0.14f, 0.158f}, {0.76f, 0.188f});
    made.regenTimer = &W::Label(scene, timer, "", 13.0f, Pale);

    // Wide and over the reels' lower edge, clear of the buttons, where it can be read.
    made.noEnergy = &W::Area(scene, &root, "NoEnergyHint", {0.08f, 0.235f}, {0.92f, 0.315f});
    W::Picture(*made.noEnergy, "panel", true);
    made.noEnergyText = &W::Label(scene, *made.noEnergy, "", 18.0f, Palette::Gold);
    // Starts hidden and without text; whoever shows it must set noEnergyText too.
    made.noEnergy->SetActive(false);

    made.energy = &root.AddComponent<View::SlotMachine::SpinView>();
    wiring.Inject(*made.energy, &View::SlotMachine::SpinView::Init);
}

}  // namespace

SlotControls BuildSlotControls(Scene& scene, Installer::SceneWiring& wiring, GameObject& place) {
    SlotControls made;
    // The root must come first, as the builders use it as their parent; turning it off hides all
    // the controls at once.
    made.root = &W::Area(scene, &place, "SlotControls", {0.0f, 0.0f}, {1.0f, 1.0f});
    made.spinButton = &BuildSpinButton(scene, wiring, *made.root);
    BuildBet(scene, wiring, *made.root, made);
    BuildEnergyBar(scene, wiring, *made.root, made);
    // made is a set of plain pointers that own nothing; they are good only while the scene keeps
    // the objects.
    return made;
}

}  // namespace Vorn::Content
