#include "game/GameTerritoryFlow.h"

#include "game/TerritoryWidgets.h"
#include "platform/engine/routine/Wait.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "view/DebugOpenWorldMap.h"
#include "view/SceneTransition.h"
#include "view/territory/LevelView.h"

namespace Vorn::Content {

GameTerritoryFlow::GameTerritoryFlow(Platform::FlowGraph::FlowSignalHub& hub,
                                     const Platform::FlowGraph::SignalDefinition& territoryComplete,
                                     const Parts& parts)
    : Flow(hub), _territoryComplete(territoryComplete), _parts(parts) {}

void GameTerritoryFlow::Awake() {
    if (_parts.stageButton)
        _onStageButton = _parts.stageButton->Clicked().Subscribe([this] {
            if (_parts.stages) _parts.stages->ToggleStage();
        });
    if (_parts.mapButton)
        _onMapButton = _parts.mapButton->Clicked().Subscribe([this] {
            if (_parts.map) _parts.map->OnButton();
        });
    OnGlobal("SceneStageTransitionEnded", [this](const Platform::FlowGraph::SignalEvent&) { ShowStage(); });
    OnGlobal(_territoryComplete, [this](const Platform::FlowGraph::SignalEvent&) {
        if (!_levellingUp) StartRoutine(LevelUp());
    });
    ShowStage();
}

void GameTerritoryFlow::ShowStage() {
    if (!_parts.stages || !_parts.stageButton) return;
    if (auto* label = TerritoryWidgets::ButtonLabel(_parts.stageButton->GetGameObject()))
        label->SetText(_parts.stages->CurrentStage() == View::SceneStage::Territory ? "SLOTS" : "TERRITORY");
}

Platform::Engine::Routine GameTerritoryFlow::LevelUp() {
    _levellingUp = true;
    if (_parts.banner) _parts.banner->SetActive(true);
    co_await Platform::Engine::WaitForSeconds{BannerSeconds};
    if (_parts.level) _parts.level->FinishLevelUp();
}

}  // namespace Vorn::Content
