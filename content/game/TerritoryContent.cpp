/*
 * Assembles the territory's objects in code and hands each view its pieces by filling its fields.
 * The work has two stages: the object tree is made at once, while whatever needs the container,
 * such as signals and flows, is put into injections that run later. BuildGameTerritory first calls
 * BuildTerritory, then hangs the Game scene's panels under the characters' object, so that they
 * open and close with it. Its own injection uses a signal that BuildTerritory's injection defines,
 * so the two have to run in the order they are registered.
 */
#include "game/TerritoryContent.h"

#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/ICharacterUpgrade.h"
#include "controller/ILevelController.h"
#include "controller/ISceneTransitionHandler.h"
#include "controller/ShieldController.h"
#include "controller/TerritoryController.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "game/CharacterUpgradeFlow.h"
#include "game/GameTerritoryFlow.h"
#include "game/TerritoryAnimations.h"
#include "game/UpgradeCardsFlow.h"
#include "installer/SceneWiring.h"
#include "installer/SlotMachineMonoInstaller.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "model/SceneTransitionStatus.h"
#include "platform/di/Container.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "view/DebugOpenWorldMap.h"
#include "view/SceneTransition.h"
#include "view/TargetView.h"
#include "view/TouchHandler.h"
#include "view/territory/CharacterView.h"
#include "view/territory/LevelView.h"
#include "view/territory/ShieldView.h"
#include "view/territory/TerritoryTransitionAnimation.h"
#include "view/territory/TerritoryView.h"
#include "view/ui/UpgradeScreen.h"

#include <array>
#include <string>

namespace Vorn::Content {

using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Image;
using Platform::Engine::Scene;
using Platform::Engine::Vector2;
using W = Widgets;

namespace {

// Where the five characters stand, as anchor points of the screen: three in the back row, two
// in front.
// The rows stand far enough apart that the front row's heads stay clear of the back row's name plates.
constexpr std::array<Vector2, 5> CharacterSpots{{{0.20f, 0.705f}, {0.50f, 0.745f}, {0.80f, 0.705f}, {0.34f, 0.49f},
                                                 {0.66f, 0.49f}}};
// Also the fixed height of the locked picture inside its mask, so both pictures of a character
// keep the same size.
constexpr Vector2 CharacterSize{110.0f, 165.0f};
// Pixels the background reaches past the screen's top and bottom, room for its slide.
constexpr float BackgroundOverscan = 60.0f;
constexpr float LockSize = 24.0f;
constexpr float LockHeight = 34.0f;  // of the locks' centres above the feet

// The new object follows its parent's rectangle; callers that need a margin change only the
// offsets afterwards.
GameObject& Stretched(Scene& scene, GameObject& parent, std::string name) {
    GameObject& object = scene.CreateObject(std::move(name), &parent);
    object.Transform().Stretch();
    return object;
}

// Fills the view's fields while it creates the children, so a new child that the view should drive
// has to be stored there as well. `position` indexes CharacterSpots without a check and must be 0
// to 4.
View::Territory::CharacterView& BuildCharacter(Scene& scene, GameObject& parent, int position) {
    GameObject& root = W::At(scene, &parent, "Character" + std::to_string(position), CharacterSpots[position],
                             CharacterSize);
    auto& view = root.AddComponent<View::Territory::CharacterView>();

    view._normalImg = &W::Picture(Stretched(scene, root, "Normal"), "placeholder", true);
    // The locked part: the background picture, a dark grey copy of the character pinned to the
    // top and cut off from below by the mask as the level rises.
    GameObject& mask = Stretched(scene, root, "LockedMask");
    mask.AddComponent<Platform::Engine::RectMask>();
    GameObject& locked = scene.CreateObject("Locked", &mask);
    // Both vertical anchors sit on the mask's top edge, so the height comes from the size delta
    // and not from the mask. When the mask shrinks to half, the upper 82.5 pixels of the picture
    // stay visible unsquashed; a stretched picture would be squeezed instead. The width still
    // follows the mask.
    locked.Transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    locked.Transform().SetPivot({0.5f, 1.0f});
    locked.Transform().SetSizeDelta({0.0f, CharacterSize.y});
    view._backgroundImg = &W::Picture(locked, "placeholder");
    view._backgroundImg->SetMaterial(scene.Services().sprites, "grayscale");
    view._backgroundImg->SetColor({0.30f, 0.30f, 0.38f, 1.0f});
    view._characterLockedMask = &mask;

    // The lines stand at 0.25, 0.5 and 0.75 of the character's height and cut it into four parts,
    // one for each lock made below. They are stored from the bottom up.
    for (int k = 0; k < 3; ++k) {
        float y = 0.25f * static_cast<float>(k + 1);
        GameObject& line = W::Area(scene, &root, "DottedLine" + std::to_string(k), {0.1f, y}, {0.9f, y});
        // The two anchors share the same y, so the thickness of 4 pixels comes entirely from here,
        // while the width stays at 80 percent of the character's.
        line.Transform().SetSizeDelta({0.0f, 4.0f});
        W::Picture(line, "dotted_line").SetColor({1.0f, 1.0f, 1.0f, 0.6f});
        view._dottedLines.push_back(&line);
    }
    // The four locks start on the same spot at the character's left edge; only their index tells
    // them apart here.
    for (int m = 0; m < 4; ++m) {
        GameObject& lock = W::At(scene, &root, "Lock" + std::to_string(m), {0.0f, 0.0f}, {LockSize, LockSize});
        lock.Transform().SetAnchoredPosition({0.0f, LockHeight});
        W::Picture(lock, "lock");
        view._levelLocks.push_back(&lock);
    }

    // The pop animation finds this child by its name, "Sparkle", and turns it on and off. It
    // starts hidden so that it doesn't show before the animator has applied a pose.
    GameObject& sparkle = W::At(scene, &root, "Sparkle", {0.5f, 0.8f}, {70.0f, 70.0f});
    W::Picture(sparkle, "star").SetColor({1.0f, 1.0f, 0.7f, 0.85f});
    sparkle.SetActive(false);

    // Wider than the character (136 against 110 pixels) and hung 10 pixels lower than its bottom
    // edge.
    GameObject& plate = W::At(scene, &root, "Plate", {0.5f, 0.0f}, {136.0f, 24.0f});
    plate.Transform().SetAnchoredPosition({0.0f, -10.0f});
    W::Picture(plate, "panel");
    view._nameText = &W::Label(scene, plate, "", 12.0f);

    // The animator sits on the root, so a pop scales the pictures, locks, lines and name plate
    // together. It changes only the root's scale, which leaves the character's place on the screen
    // alone.
    root.AddComponent<Platform::Engine::Animator>(TerritoryAnimations::CharacterPop());
    return view;
}

}  // namespace

// The returned pointers refer to objects and components held by the scene, so the struct can be
// copied freely and owns nothing. The view's two signals are still unset on return; they are
// filled in when the injection at the end runs.
TerritoryObjects BuildTerritory(Scene& scene, Installer::SceneWiring& wiring, GameObject& place, bool openOnStart) {
    TerritoryObjects made;
    made.root = &place;
    auto& view = place.AddComponent<View::Territory::TerritoryView>();
    made.view = &view;

    GameObject& background = Stretched(scene, place, "SlotMachineBackground");
    // Stretches the picture 60 pixels past the top and bottom. The opening slide takes it down by
    // 40, which still leaves 20 pixels above the screen.
    background.Transform().SetOffsetMin({0.0f, -BackgroundOverscan});
    background.Transform().SetOffsetMax({0.0f, BackgroundOverscan});
    view._slotMachineBackground = &W::Picture(background, "background", true);
    auto& backgroundAnimator = background.AddComponent<Platform::Engine::Animator>(TerritoryAnimations::Background());
    view._colorOverlay = &W::Picture(Stretched(scene, place, "ColorOverlay"), "white");
    // Fully transparent, so the background keeps its own colours until the overlay is given one.
    view._colorOverlay->SetColor(Color::Clear());

    GameObject& characters = Stretched(scene, place, "Characters");
    made.characters = &characters;
    // The same index gives the place on the screen, the entry in characterViews and the entry in
    // the view's list, so these three orders have to stay equal.
    for (int p = 0; p < 5; ++p) {
        made.characterViews[p] = &BuildCharacter(scene, characters, p);
        view._characters.push_back(made.characterViews[p]);
    }
    auto& charactersAnimator = characters.AddComponent<Platform::Engine::Animator>(TerritoryAnimations::Characters());
    characters.SetActive(false);

    auto& animation = place.AddComponent<View::Territory::TerritoryTransitionAnimation>();
    // The two animators use the same lengths for opening and closing, so the characters and the
    // background finish together when they are triggered together.
    animation.TransitionAnimator = &charactersAnimator;
    animation.BackgroundAnimator = &backgroundAnimator;
    animation._chracters = &characters;
    animation.transitionOnStart = openOnStart;
    made.animation = &animation;

    wiring.Inject(view, &View::Territory::TerritoryView::Init);
    wiring.Inject(animation, &View::Territory::TerritoryTransitionAnimation::Init);
    // `made` is captured by value because the local is gone when the injection runs. The copy is
    // taken here, so fields set after this line wouldn't reach it.
    wiring.AddInjection([&view, made](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        // The signals have to be defined before the loop below, which dereferences UpgradeSignal
        // for each character's flow. The flows are added here and not in BuildCharacter because
        // their constructor needs the hub from the container.
        view.UpgradeSignal = &hub.Define("UpgradeSignal");
        view.TerritoryCompleteSignal = &hub.Define("TerritoryCompleteSignal");
        for (auto* character : made.characterViews)
            character->GetGameObject().AddComponent<CharacterUpgradeFlow>(hub, *view.UpgradeSignal);
    });
    return made;
}

namespace {

// Makes the widgets and returns pointers to them; the names, levels and prices start empty.
std::array<UpgradeCardsFlow::Card, 5> BuildUpgradeCards(Scene& scene, GameObject& parent) {
    // The panel's top at 0.315 leaves a narrow gap to the target and shield row, which starts at
    // 0.322. Moving one means moving the other.
    GameObject& panel = W::Area(scene, &parent, "UpgradePanel", {0.0f, 0.115f}, {1.0f, 0.315f});
    std::array<UpgradeCardsFlow::Card, 5> cards{};
    for (int i = 0; i < 5; ++i) {
        // Each card gets a fifth of the width less 0.007 on both sides: card 1 starts at 0.2 and
        // spans 0.207 to 0.393, which leaves 0.014 between neighbours.
        float left = 0.2f * static_cast<float>(i);
        GameObject& card = W::Area(scene, &panel, "Card" + std::to_string(i), {left + 0.007f, 0.0f}, {left + 0.193f, 1.0f});
        W::Picture(card, "panel", true);
        GameObject& portrait = W::Area(scene, &card, "Portrait", {0.2f, 0.5f}, {0.8f, 0.97f});
        cards[i].portrait = &W::Picture(portrait, "placeholder");
        cards[i].portrait->SetPreserveAspect(true);
        // A child of the portrait, so the mark keeps to its upper right corner when the card is
        // resized.
        cards[i].damaged = &W::At(scene, &portrait, "Damaged", {0.85f, 0.85f}, {26.0f, 26.0f});
        W::Picture(*cards[i].damaged, "hammer");
        // From here down, the name, level, price and button take bands of the card's height that
        // don't overlap: 0.40 to 0.50, 0.31 to 0.40, 0.22 to 0.31 and 0.02 to 0.21. A larger font
        // or another line needs these ranges shared out again.
        cards[i].name = &W::Label(scene, W::Area(scene, &card, "Name", {0.0f, 0.40f}, {1.0f, 0.50f}), "", 10.0f);
        cards[i].level =
            &W::Label(scene, W::Area(scene, &card, "Level", {0.0f, 0.31f}, {1.0f, 0.40f}), "", 12.0f, Palette::Gold);
        cards[i].price = &W::Label(scene, W::Area(scene, &card, "Price", {0.0f, 0.22f}, {1.0f, 0.31f}), "", 12.0f);
        GameObject& button = W::Area(scene, &card, "Button", {0.05f, 0.02f}, {0.95f, 0.21f});
        cards[i].button = &W::MakeButton(scene, button, "UPGRADE", 12.0f);
        cards[i].buttonLabel = W::ButtonLabel(button);
    }
    return cards;
}

}  // namespace

// Expects the scene to hold "Territory" and a "Stage" that already carries its SceneTransition, so
// both must be built before this call. If either is absent it logs an error and builds nothing.
void BuildGameTerritory(Scene& scene, Installer::SceneWiring& wiring) {
    GameObject* place = scene.Find("Territory");
    GameObject* stage = scene.Find("Stage");
    // A missing stage gives a null transition too, so the test below covers both, and `stage` can
    // be dereferenced further down.
    auto* transition = stage ? stage->GetComponent<View::SceneTransition>() : nullptr;
    if (!place || !transition) {
        Platform::Log::Error("BuildGameTerritory: the Game scene has no Stage/Territory place");
        return;
    }
    TerritoryObjects territory = BuildTerritory(scene, wiring, *place, false);
    wiring.AddInstaller(Installer::SlotMachineMonoInstaller(*place));
    // Whatever is attached under this object is shown and hidden with the characters. It also
    // moves and scales with them, because the characters' animator acts on this same object.
    GameObject& open = *territory.characters;

    auto& upgrade = open.AddComponent<View::UI::UpgradeScreen>();
    wiring.Inject(upgrade, &View::UI::UpgradeScreen::Init);
    std::array<UpgradeCardsFlow::Card, 5> cards = BuildUpgradeCards(scene, open);

    // The row over the cards: who the next attack or raid goes to, and the player's shields.
    GameObject& target = W::Area(scene, &open, "TargetPanel", {0.02f, 0.322f}, {0.74f, 0.372f});
    W::Picture(target, "panel");
    auto& targetView = target.AddComponent<View::TargetView>();
    targetView.ProfilePicture = &W::Picture(W::Area(scene, &target, "Avatar", {0.01f, 0.05f}, {0.14f, 0.95f}), "placeholder");
    targetView.ProfilePicture->SetPreserveAspect(true);
    targetView.Name = &W::AsTyped(W::Label(scene, W::Area(scene, &target, "Name", {0.16f, 0.0f}, {0.62f, 1.0f}), "", 14.0f));
    targetView.Name->SetAlignment(Platform::Engine::Text::HorizontalAlignment::Left,
                                  Platform::Engine::Text::VerticalAlignment::Middle);
    targetView.Money =
        &W::Label(scene, W::Area(scene, &target, "Money", {0.62f, 0.0f}, {0.98f, 1.0f}), "", 14.0f, Palette::Gold);
    wiring.Inject(targetView, &View::TargetView::Init);

    // Shares its vertical range with the target panel and starts at 0.76, just right of that
    // panel's end at 0.74.
    GameObject& shields = W::Area(scene, &open, "ShieldsBadge", {0.76f, 0.322f}, {0.98f, 0.372f});
    W::Picture(shields, "panel");
    W::Picture(W::At(scene, &shields, "Icon", {0.22f, 0.5f}, {32.0f, 32.0f}), "shield");
    auto& shieldView = shields.AddComponent<View::Territory::ShieldView>();
    shieldView._amountText = &W::Label(scene, W::Area(scene, &shields, "Amount", {0.42f, 0.0f}, {1.0f, 1.0f}), "", 18.0f);
    wiring.Inject(shieldView, &View::Territory::ShieldView::Init);

    // Shares its height range with the stage button and ends at 0.58, before that button begins at
    // 0.62.
    GameObject& map = W::Area(scene, &open, "MapButton", {0.26f, 0.855f}, {0.58f, 0.905f});
    auto& mapButton = W::MakeButton(scene, map, "MAP", 18.0f);
    auto& debugMap = map.AddComponent<DebugOpenWorldMap>();
    wiring.Inject(debugMap, &DebugOpenWorldMap::Init);

    // Always there (outside the opening territory), so both stages can reach the other.
    GameObject& stageButtonObject = W::Area(scene, place, "StageButton", {0.62f, 0.855f}, {0.97f, 0.905f});
    auto& stageButton = W::MakeButton(scene, stageButtonObject, "TERRITORY", 16.0f);

    GameObject& banner = W::Area(scene, &open, "LevelUpBanner", {0.05f, 0.40f}, {0.95f, 0.60f});
    W::Picture(banner, "panel", true);
    W::Label(scene, banner, "TERRITORY COMPLETE!\nOn to the next one...", 24.0f, Palette::Gold);
    banner.SetActive(false);

    auto& level = open.AddComponent<View::Territory::LevelView>();
    wiring.Inject(level, &View::Territory::LevelView::Init);

    // Attached to the stage and not to `open`, so a closed territory doesn't deactivate it along
    // with the characters.
    auto& touch = stage->AddComponent<View::TouchHandler>();
    touch._sceneTransition = transition;
    touch._blockingStageTransitionWhenActive = {&banner};

    // The cards are copied because the array is a local of this function. The references name
    // components and objects that live in the scene, so these must still exist when the injection
    // runs.
    wiring.AddInjection([&open, &upgrade, cards, &mapButton, &debugMap, &stageButton, transition, &banner, &level,
                         view = territory.view](Platform::DI::Container& c) {
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        // The cards' flow lives on the object that opens and closes with the cards it serves.
        open.AddComponent<UpgradeCardsFlow>(hub, c.Resolve<Platform::Signals::SignalHub>(), upgrade, cards);
        // Filled by position: the stage and map buttons have the same type, so swapping them would
        // compile and exchange their roles.
        GameTerritoryFlow::Parts parts{transition, &stageButton, &mapButton, &debugMap, &banner, &level};
        // Placed on an object of its own, outside the territory, so closing the characters doesn't
        // deactivate the flow that is handed the stage button. TerritoryCompleteSignal is
        // dereferenced here, which needs BuildTerritory's injection to have run already.
        open.GetScene().CreateObject("TerritoryFlow").AddComponent<GameTerritoryFlow>(
            hub, *view->TerritoryCompleteSignal, parts);
    });
}

}  // namespace Vorn::Content
