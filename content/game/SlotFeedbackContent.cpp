/*
 * Builds what the player sees of a spin's outcome: the coin, revenge and shield counters, the
 * frenzy bar and banner, the toasts, and the combination banner and win text. BuildSlotFeedback
 * runs four builders over the same place; each puts objects there, attaches views, hands them to
 * the wiring and stores in SlotFeedback what its holder can then reach. Some views, such as
 * RevengeCounter, are left out of that result. Nothing here starts a pulse; that is up to code
 * that finds the Pulse components.
 */
#include "game/SlotFeedbackContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/FrenzyController.h"
#include "controller/ICoinController.h"
#include "controller/IResourceHandler.h"
#include "controller/PaylineRewardController.h"
#include "controller/PaylineTargetController.h"
#include "controller/ShieldController.h"
#include "controller/SpinController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "game/CountingText.h"
#include "game/Pulse.h"
#include "game/RevengeCounter.h"
#include "game/ToastPanel.h"
#include "installer/SceneWiring.h"
#include "model/Frenzy.h"
#include "model/Frenzy2.h"
#include "model/IBets.h"
#include "model/IShields.h"
#include "model/Payline.h"
#include "model/Revenge.h"
#include "model/SceneTransitionStatus.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "view/CoinEventsTracker.h"
#include "view/ResourceHandlerView.h"
#include "view/ResourceView.h"
#include "view/ShieldsPanelView.h"
#include "view/slot_machine/FrenzyView.h"
#include "view/slot_machine/FrenzyView2.h"
#include "view/slot_machine/PaylineCombinationEventHandler.h"
#include "view/slot_machine/PaylineRewardView.h"
#include "view/slot_machine/ToastView.h"
#include "vocabulary/ITime.h"

#include <string>

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::Engine::Text;
using W = Widgets;

namespace {

constexpr int ShieldSlots = 4;  // the four-shield set; the three-shield set is its first three

// Makes an empty label whose text starts at the left edge, so a number beside an icon stays in
// place when it gains digits.
Text& LeftLabel(Scene& scene, GameObject& parent, float fontSize, Color color) {
    Text& text = W::Label(scene, parent, "", fontSize, color);
    text.SetAlignment(Text::HorizontalAlignment::Left, Text::VerticalAlignment::Middle);
    return text;
}

void BuildTopBar(Scene& scene, Installer::SceneWiring& wiring, GameObject& place, SlotFeedback& made) {
    GameObject& coins = W::Area(scene, &place, "Coins", {0.02f, 0.908f}, {0.40f, 0.985f});
    W::Picture(coins, "panel");
    W::Picture(W::At(scene, &coins, "Icon", {0.12f, 0.5f}, {44.0f, 44.0f}), "coin");
    Text& amount =
        LeftLabel(scene, W::Area(scene, &coins, "Amount", {0.25f, 0.0f}, {0.98f, 1.0f}), 20.0f, Palette::Gold);
    // The label is handed to CountingText together with CoinFormat and is not stored itself, so
    // the amount is reached through made.coins.
    made.coins = &coins.AddComponent<CountingText>(amount, &View::ResourceView::CoinFormat);
    made.resources = &coins.AddComponent<View::ResourceView>();
    wiring.Inject(*made.resources, &View::ResourceView::Init);
    made.coinEvents = &coins.AddComponent<View::CoinEventsTracker>();
    wiring.Inject(*made.coinEvents, &View::CoinEventsTracker::Init);

    GameObject& revenge = W::Area(scene, &place, "Revenge", {0.02f, 0.862f}, {0.22f, 0.902f});
    W::Picture(revenge, "panel");
    W::Picture(W::At(scene, &revenge, "Icon", {0.2f, 0.5f}, {30.0f, 30.0f}), "crosshair");
    auto& counter =
        revenge.AddComponent<RevengeCounter>(LeftLabel(scene, W::Area(scene, &revenge, "Amount", {0.42f, 0.0f}, {1.0f, 1.0f}), 16.0f, Color::White()));
    // The counter keeps itself up to date from its signal once Init has run, so it is not stored
    // in made.
    wiring.Inject(counter, &RevengeCounter::Init);

    made.shieldsPanel = &W::Area(scene, &place, "Shields", {0.62f, 0.908f}, {0.98f, 0.985f});
    W::Picture(*made.shieldsPanel, "panel");
    made.shields = &made.shieldsPanel->AddComponent<View::ShieldsPanelView>();
    for (int i = 0; i < ShieldSlots; ++i) {
        // The icons stand 0.24 apart: x is 0.14, 0.38, 0.62 and 0.86 for i from 0 to 3.
        GameObject& shield = W::At(scene, made.shieldsPanel, "Shield" + std::to_string(i),
                                   {0.14f + 0.24f * static_cast<float>(i), 0.5f}, {38.0f, 38.0f});
        W::Picture(shield, "shield");
        // Shields 0 to 2 go into both lists and shield 3 only into the four-shield list, so the
        // two sets share objects and the first three have the same order in both.
        if (i < 3) made.shields->_threeShieldsObjects.push_back(&shield);
        made.shields->_fourShieldsObjects.push_back(&shield);
        // Every icon starts hidden: the panel's update shows those of the shields held, up to the
        // level's maximum, and leaves the ones beyond it alone, so those must not start shown.
        shield.SetActive(false);
    }
    wiring.Inject(*made.shields, &View::ShieldsPanelView::Init);
}

void BuildFrenzy(Scene& scene, Installer::SceneWiring& wiring, GameObject& place, SlotFeedback& made) {
    made.frenzyBar = &W::Area(scene, &place, "FrenzyBar", {0.12f, 0.765f}, {0.88f, 0.8f});
    W::Picture(*made.frenzyBar, "bar_back");
    GameObject& fill = W::Area(scene, made.frenzyBar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Picture(fill, "bar_fill_frenzy");
    auto& slider = made.frenzyBar->AddComponent<Platform::Engine::Slider>(0.0f, 1.0f, 0.0f);
    slider.SetFill(&fill);
    // This fixed word keeps to the left part of the bar; the view's own text below is laid over
    // the whole width.
    Text& label = LeftLabel(scene, W::Area(scene, made.frenzyBar, "Label", {0.02f, 0.0f}, {0.4f, 1.0f}), 13.0f,
                            Color::White());
    label.SetText("FRENZY");
    made.frenzy = &made.frenzyBar->AddComponent<View::SlotMachine::FrenzyView>();
    made.frenzy->_slider = &slider;
    made.frenzy->_text = &W::Label(scene, *made.frenzyBar, "", 16.0f, Color::White());
    // The category is set ahead of Inject, like the slider and the text, so that Init finds it in
    // place; this bar follows Attack.
    made.frenzy->_trackedFrenzyCategory = Tables::ComboCategories::Attack;
    wiring.Inject(*made.frenzy, &View::SlotMachine::FrenzyView::Init);

    // The banners and toasts are stacked without overlap: combination 0.44 to 0.56, frenzy 0.58 to
    // 0.66, toasts 0.662 to 0.712. Moving one means checking the others.
    made.frenzyBanner = &W::Area(scene, &place, "FrenzyBanner", {0.1f, 0.58f}, {0.9f, 0.66f});
    W::Picture(*made.frenzyBanner, "panel");
    W::Label(scene, *made.frenzyBanner, "FRENZY!", 40.0f, Color::FromBytes(255, 120, 40));
    // Strength 0.12 makes the banner grow to 1.12 times its size at the middle of a swell; it
    // rests until Play is called.
    made.frenzyBanner->AddComponent<Pulse>(0.12f);

    auto& frenzy2 = made.frenzyBar->AddComponent<View::SlotMachine::FrenzyView2>();
    wiring.Inject(frenzy2, &View::SlotMachine::FrenzyView2::Init);
}

void BuildToasts(Scene& scene, Installer::SceneWiring& wiring, GameObject& place, SlotFeedback& made) {
    // Over the machine's top row, clear of every button: the reels behind it take no taps.
    GameObject& holder = W::Area(scene, &place, "Toasts", {0.06f, 0.662f}, {0.94f, 0.712f});
    // The notice is a child of the holder and the components sit on the holder, so the notice can
    // be hidden without turning them off.
    GameObject& panel = W::Area(scene, &holder, "Notice", {0.0f, 0.0f}, {1.0f, 1.0f});
    W::Picture(panel, "panel");
    auto& icon = W::Picture(W::At(scene, &panel, "Icon", {0.06f, 0.5f}, {34.0f, 34.0f}), "bolt");
    // Icons of other proportions are fitted into the 34 by 34 square instead of being stretched.
    icon.SetPreserveAspect(true);
    // Toasts name other players (who attacked, raided or visited).
    Text& text = W::AsTyped(LeftLabel(scene, W::Area(scene, &panel, "Text", {0.13f, 0.0f}, {0.99f, 1.0f}), 15.0f, Color::White()));
    made.toastPanel = &holder.AddComponent<ToastPanel>(panel, icon, text);
    made.toasts = &holder.AddComponent<View::SlotMachine::ToastView>();
    wiring.Inject(*made.toasts, &View::SlotMachine::ToastView::Init);
}

void BuildWinFeedback(Scene& scene, Installer::SceneWiring& wiring, GameObject& place, SlotFeedback& made) {
    made.comboBanner = &W::Area(scene, &place, "ComboBanner", {0.12f, 0.44f}, {0.88f, 0.56f});
    W::Picture(*made.comboBanner, "panel");
    made.comboBannerText = &W::Label(scene, *made.comboBanner, "", 40.0f, Palette::Gold);
    made.comboBanner->AddComponent<Pulse>(0.1f);

    GameObject& win = W::Area(scene, &place, "WinText", {0.22f, 0.235f}, {0.78f, 0.282f});
    made.winText = &W::Label(scene, win, "", 30.0f, Palette::Gold);
    // The pulse goes on the label's own object, so it scales the text and can be found from
    // made.winText alone.
    made.winText->GetGameObject().AddComponent<Pulse>(0.2f);

    // A bare object with no area or picture set here; it carries the three views below.
    GameObject& rules = scene.CreateObject("CombinationViews", &place);
    made.combinations = &rules.AddComponent<View::SlotMachine::PaylineCombinationEventHandler>();
    wiring.Inject(*made.combinations, &View::SlotMachine::PaylineCombinationEventHandler::Init);
    made.reward = &rules.AddComponent<View::SlotMachine::PaylineRewardView>();
    wiring.Inject(*made.reward, &View::SlotMachine::PaylineRewardView::Init);
    auto& resources = rules.AddComponent<View::ResourceHandlerView>();
    wiring.Inject(resources, &View::ResourceHandlerView::Init);
}

}  // namespace

// The builders do not depend on one another; each fills its own fields of made, which holds plain
// pointers to scene objects.
SlotFeedback BuildSlotFeedback(Scene& scene, Installer::SceneWiring& wiring, GameObject& place) {
    SlotFeedback made;
    BuildTopBar(scene, wiring, place, made);
    BuildFrenzy(scene, wiring, place, made);
    BuildToasts(scene, wiring, place, made);
    BuildWinFeedback(scene, wiring, place, made);
    return made;
}

}  // namespace Vorn::Content
