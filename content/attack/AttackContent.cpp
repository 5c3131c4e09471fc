/*
 * Lays out an attack or a raid inside two places the scene already has, then ties the pieces
 * together in two stages. The objects are built first and their pointers gathered in an
 * AttackFlow::Parts; an injection then takes the signals, the controller and the characters from
 * the container and adds the flows. Crosshairs and AttackFlow are given the same shot signal,
 * which is how a shot's result gets from one to the other. One index, 0 to 4, ties together a
 * character view, its crosshair and, in a raid, its loot.
 */
#include "attack/AttackContent.h"

#include "attack/AttackFlow.h"
#include "attack/CoinBurstFlow.h"
#include "common/Palette.h"
#include "common/Widgets.h"
#include "controller/AttackController.h"
#include "controller/ShieldController.h"
#include "controller/TargetDataController.h"
#include "controller/balancing/IAttackPayoutCalculator.h"
#include "controller/balancing/IRaidPayoutCalculator.h"
#include "game/TerritoryAnimations.h"
#include "game/TerritoryContent.h"
#include "installer/SceneWiring.h"
#include "model/IBets.h"
#include "model/ICharacters.h"
#include "model/IShields.h"
#include "model/ITargetData.h"
#include "model/ITerritoryLevel.h"
#include "model/api/IFriendsData.h"
#include "platform/di/Container.h"
#include "platform/engine/routine/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/FlowSignalHub.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "view/attack/AttackClose.h"
#include "view/flow_graph/EventForwarder.h"
#include "view/flow_graph/signals/AttackShot.h"
#include "view/flow_graph/signals/RaidShot.h"
#include "view/territory/CharacterView.h"
#include "view/territory/Crosshairs.h"
#include "view/territory/TerritoryTargetView.h"
#include "view/territory/TerritoryView.h"

#include <string>

namespace Vorn::Content {

using Model::InteractionMode;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::Scene;
using Platform::FlowGraph::SignalDefinition;
using W = Widgets;

namespace {

constexpr float CrosshairSize = 96.0f;
constexpr int BurstCoins = 8;

// The view is added before its children exist and gets its pointers as they are made, so its Init
// is registered by the caller, on the finished panel.
View::Territory::TerritoryTargetView& BuildTargetPanel(Scene& scene, GameObject& parent) {
    GameObject& panel = W::Area(scene, &parent, "TargetPanel", {0.04f, 0.80f}, {0.96f, 0.905f});
    W::Picture(panel, "panel");
    auto& view = panel.AddComponent<View::Territory::TerritoryTargetView>();
    view._picture = &W::Picture(W::Area(scene, &panel, "Avatar", {0.02f, 0.08f}, {0.2f, 0.92f}), "placeholder");
    view._picture->SetPreserveAspect(true);
    view._nameText = &W::AsTyped(W::Label(scene, W::Area(scene, &panel, "Name", {0.22f, 0.5f}, {0.98f, 0.95f}), "", 22.0f));
    view._nameText->SetAlignment(Platform::Engine::Text::HorizontalAlignment::Left,
                                 Platform::Engine::Text::VerticalAlignment::Middle);
    GameObject& shields = W::Area(scene, &panel, "Shields", {0.22f, 0.06f}, {0.6f, 0.48f});
    W::Picture(W::Area(scene, &shields, "Icon", {0.0f, 0.0f}, {0.18f, 1.0f}), "shield").SetPreserveAspect(true);
    view._shieldsText = &W::Label(scene, W::Area(scene, &shields, "Amount", {0.22f, 0.0f}, {1.0f, 1.0f}), "", 18.0f);
    view._shieldsText->SetAlignment(Platform::Engine::Text::HorizontalAlignment::Left,
                                    Platform::Engine::Text::VerticalAlignment::Middle);
    return view;
}

// The coins are children of one small object, so moving that object moves the whole burst. The
// forwarder targets the burst itself; its Signal is set only in BuildAttackTerritory's injection,
// where the hub is at hand.
GameObject& BuildCoinBurst(Scene& scene, GameObject& parent) {
    GameObject& burst = W::At(scene, &parent, "CoinBurst", {0.5f, 0.5f}, {10.0f, 10.0f});
    for (int i = 0; i < BurstCoins; ++i) {
        GameObject& coin = W::At(scene, &burst, "Coin" + std::to_string(i), {0.5f, 0.5f}, {40.0f, 40.0f});
        W::Picture(coin, "coin");
        // Hidden at first, so that eight coins do not lie stacked on the screen before a burst
        // plays.
        coin.SetActive(false);
    }
    burst.AddComponent<Platform::Engine::Animator>(TerritoryAnimations::CoinBurst());
    auto& forwarder = burst.AddComponent<View::FlowGraph::EventForwarder>();
    forwarder.Target = burst;
    return burst;
}

}  // namespace

void BuildAttackTerritory(Scene& scene, Installer::SceneWiring& wiring, InteractionMode mode) {
    GameObject* place = scene.Find("Territory");
    GameObject* aiming = scene.Find("Crosshairs");
    // Both places must have been added under these names before the call. If either is absent
    // nothing at all is built: no aiming, no result and no flow.
    if (!place || !aiming) {
        Platform::Log::Error("BuildAttackTerritory: the scene has no Territory or Crosshairs place");
        return;
    }
    const bool raid = mode == InteractionMode::Raid;
    TerritoryObjects territory = BuildTerritory(scene, wiring, *place, true);
    auto& target = BuildTargetPanel(scene, *place);
    wiring.Inject(target, &View::Territory::TerritoryTargetView::Init);

    GameObject& hint = W::Area(scene, aiming, "Hint", {0.05f, 0.33f}, {0.95f, 0.38f});
    W::Picture(hint, "panel");
    Platform::Engine::Text& hintText =
        W::Label(scene, hint, raid ? AttackFlow::RaidHint : AttackFlow::AttackHint, 20.0f, Palette::Gold);

    auto& crosshairs = aiming->AddComponent<View::Territory::Crosshairs>();
    crosshairs._territoryView = territory.view;
    AttackFlow::Parts parts;
    parts.mode = mode;
    parts.crosshairs = &crosshairs;
    parts.target = &target;
    parts.hint = &hint;
    parts.hintText = &hintText;
    // The order must hold: crosshairButtons[i], loot[i] and _characterCrosshairs[i] all belong to
    // characterViews[i]. AttackFlow pairs button and loot by this index and also asks the
    // characters for the state of number i.
    for (int i = 0; i < 5; ++i) {
        GameObject& crosshair = W::At(scene, aiming, "Crosshair" + std::to_string(i), {0.5f, 0.5f},
                                      {CrosshairSize, CrosshairSize});
        // A raid's hideouts sit where the characters stand; an attack's crosshairs follow them in.
        crosshair.Transform().SetWorldPosition(territory.characterViews[i]->Transform().WorldPosition());
        auto& image = W::Picture(crosshair, raid ? "bag" : "crosshair", true);
        parts.crosshairButtons[i] = &crosshair.AddComponent<Platform::Engine::Button>(&image);
        crosshair.SetActive(false);
        crosshairs._characterCrosshairs.push_back(&crosshair);
        if (raid) {
            GameObject& loot = W::At(scene, aiming, "Loot" + std::to_string(i), {0.5f, 0.5f}, {150.0f, 70.0f});
            W::Picture(W::At(scene, &loot, "Bag", {0.5f, 0.65f}, {50.0f, 50.0f}), "bag");
            GameObject& label = W::Area(scene, &loot, "Amount", {0.0f, 0.0f}, {1.0f, 0.3f});
            W::Picture(label, "panel");
            // This is the one text under the loot object. AttackFlow finds it with
            // GetComponentInChildren and writes the payout into it, so another text placed ahead
            // of it could receive the amount instead.
            W::Label(scene, label, "", 14.0f, Palette::Gold);
            parts.loot[i] = &loot;
        }
    }
    crosshairs._coinParticleSystemObj = &BuildCoinBurst(scene, *aiming);
    // Registered once the territory view, the crosshair list and the burst are set; the signal is
    // the one field left to the injection below.
    wiring.Inject(crosshairs, &View::Territory::Crosshairs::Init);

    if (raid) {
        // Takes the hint's place once the first hideout is open.
        GameObject& total = W::Area(scene, aiming, "Total", {0.05f, 0.33f}, {0.95f, 0.38f});
        W::Picture(total, "panel");
        // AttackFlow shows the panel through this text's parent object, so the label has to stay
        // directly beneath it.
        parts.total = &W::Label(scene, total, "RAIDED $0", 22.0f, Palette::Gold);
        total.SetActive(false);
    }

    GameObject& result = W::Area(scene, aiming, "Result", {0.08f, 0.10f}, {0.92f, 0.30f});
    W::Picture(result, "panel", true);
    // Still active here; AttackFlow::Awake hides it and ShowResult brings it back.
    parts.result = &result;
    parts.resultTitle = &W::Label(scene, W::Area(scene, &result, "ResultTitle", {0.0f, 0.68f}, {1.0f, 0.95f}), "", 26.0f);
    parts.resultAmount =
        &W::Label(scene, W::Area(scene, &result, "Amount", {0.0f, 0.42f}, {1.0f, 0.68f}), "", 30.0f, Palette::Gold);
    GameObject& collect = W::Area(scene, &result, "Collect", {0.25f, 0.06f}, {0.75f, 0.38f});
    parts.collect = &W::MakeButton(scene, collect, "COLLECT", 22.0f);
    // Has to share the button's object: BackKeyFlow finds the AttackClose, checks that its object
    // is active and clicks the Button beside it. Being under the result panel, it is inactive
    // until the result shows, which holds the back key off during the shooting.
    auto& close = collect.AddComponent<View::Attack::AttackClose>();
    wiring.Inject(close, &View::Attack::AttackClose::Init);
    parts.close = &close;

    // Parts is captured by value, so each pointer must be filled in above this line; a later
    // change would not reach the flow. The lambda is mutable because it sets characters on its own
    // copy.
    wiring.AddInjection([&crosshairs, aiming, parts, raid](Platform::DI::Container& c) mutable {
        parts.characters = c.TryResolve<Model::ICharacters>();  // the target's, in this scene
        auto& hub = c.Resolve<Platform::FlowGraph::FlowSignalHub>();
        const SignalDefinition& shot =
            raid ? hub.Define<View::FlowSignals::RaidShot>() : hub.Define<View::FlowSignals::AttackShot>();
        crosshairs._signal = &shot;
        GameObject& burst = *crosshairs._coinParticleSystemObj;
        const SignalDefinition& play = hub.Define("PlayCoinBurst");
        burst.GetComponent<View::FlowGraph::EventForwarder>()->Signal = &play;
        // The flow listens for the very signal the forwarder was just given.
        burst.AddComponent<CoinBurstFlow>(hub, play);
        aiming->AddComponent<AttackFlow>(hub, shot, c.Resolve<Controller::AttackController>(), parts);
    });
}

}  // namespace Vorn::Content
