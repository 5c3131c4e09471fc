/*
 * Ties the stage button, the map button and two flow signals to the scene's parts. Awake makes the
 * connections, and from then on the code runs in their callbacks. A finished stage transition
 * renames the button, and a completed territory starts a routine that shows the banner, waits and
 * then hands over to the level view.
 */
#include "game/GameTerritoryFlow.h"

#include "common/Widgets.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/flowgraph/RequiredParts.h"
#include "view/DebugOpenWorldMap.h"
#include "view/SceneTransition.h"
#include "view/territory/LevelView.h"

namespace Vorn::Content {

GameTerritoryFlow::GameTerritoryFlow(Platform::FlowGraph::FlowSignalHub& hub,
                                     const Platform::FlowGraph::SignalDefinition& territoryComplete, const Parts& parts)
    : Flow(hub), _territoryComplete(territoryComplete), _parts(parts) {
    Platform::FlowGraph::RequiredParts("GameTerritoryFlow")
        .Need("stages", _parts.stages)
        .Need("stageButton", _parts.stageButton)
        .Need("mapButton", _parts.mapButton)
        .Need("map", _parts.map)
        .Need("banner", _parts.banner)
        .Need("level", _parts.level)
        .Check();
}

void GameTerritoryFlow::Awake() {
    _onStageButton = _parts.stageButton->Clicked().Subscribe([this] { _parts.stages->ToggleStage(); });
    _onMapButton = _parts.mapButton->Clicked().Subscribe([this] { _parts.map->OnButton(); });
    OnGlobal("SceneStageTransitionEnded", [this](const Platform::FlowGraph::SignalEvent&) { ShowStage(); });
    // LevelUp sets the flag ahead of its wait, so a signal repeated while the banner is up does
    // not start a second level-up.
    OnGlobal(_territoryComplete, [this](const Platform::FlowGraph::SignalEvent&) {
        if (!_levellingUp) StartRoutine(LevelUp());
    });
    // No transition has ended yet, so the label gets its first text here.
    ShowStage();
}

void GameTerritoryFlow::ShowStage() {
    // The text names where a press leads: on the Territory stage it reads SLOTS. A button without
    // a label is left as it is.
    if (auto* label = Widgets::ButtonLabel(_parts.stageButton->GetGameObject()))
        label->SetText(_parts.stages->CurrentStage() == View::SceneStage::Territory ? "SLOTS" : "TERRITORY");
}

Platform::Engine::Routine GameTerritoryFlow::LevelUp() {
    _levellingUp = true;
    _parts.banner->SetActive(true);
    co_await Platform::Engine::WaitForSeconds{BannerSeconds};
    _parts.level->FinishLevelUp();
}

}  // namespace Vorn::Content
