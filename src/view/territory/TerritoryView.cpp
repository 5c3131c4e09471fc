/*
 * Redraws the territory from the controllers' current state and passes updates on to the flow
 * graphs. Both subscriptions end in IntializeTerritory, which sets the backgrounds and then
 * assigns each character its data and level. An update also raises the upgrade signal for the
 * changed character and, when the territory is complete, the global completion signal. Init has to
 * run first, since it supplies both controllers.
 */
#include "view/territory/TerritoryView.h"

#include "controller/ICharacterUpgrade.h"
#include "controller/TerritoryController.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/flowgraph/SignalDefinition.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TerritoryInitialization.h"
#include "signals/TerritoryUpdate.h"
#include "utility/FlowGraphSignalExtensions.h"
#include "view/territory/CharacterView.h"

namespace Vorn::View::Territory {

void TerritoryView::Init(Platform::Signals::SignalHub& signalBus, Controller::TerritoryController& territory,
                         Controller::ICharacterUpgrade& upgrade) {
    // Only the addresses are kept, so both controllers must outlive their use by this view.
    _territory = &territory;
    _upgrade = &upgrade;
    _onUpdate = signalBus.Subscribe<Signals::TerritoryUpdate>(
        [this](const Signals::TerritoryUpdate& update) { OnTerritoryUpdate(update); });
    _onInitialization = signalBus.Subscribe<Signals::TerritoryInitialization>([this] { IntializeTerritory(); });
}

// Before Init this answers false.
bool TerritoryView::IsTerritoryCompleted() const { return _upgrade && _upgrade->IsCurrentLevelComplete(); }

void TerritoryView::IntializeTerritory() {
    if (!_territory || !_upgrade) {
        Platform::Log::Warning("TerritoryView used before Init");
        return;
    }
    const Tables::TerritoryLevelData& data = _territory->GetTerritory();
    SetBackgrounds(data._slotMachineBackgroundTexture, data._overlayColor);
    // The index in the level data is also the position in the upgrade state and in the view list:
    // Characters[2] is drawn with the level of GetState(2) on _characters[2].
    for (size_t p = 0; p < data.Characters.size(); ++p) {
        auto position = static_cast<int32_t>(p);
        InitCharacter(position, data.Characters[p], _upgrade->GetState(position).Level);
    }
}

void TerritoryView::SetBackgrounds(std::string_view slotMachineBackground, const Tables::Color& colorOverlay) {
    if (_slotMachineBackground) _slotMachineBackground->SetSprite(Services().sprites, slotMachineBackground);
    if (_colorOverlay) _colorOverlay->SetColor({colorOverlay.r, colorOverlay.g, colorOverlay.b, colorOverlay.a});
}

void TerritoryView::InitCharacter(int32_t position, const Tables::CharacterData& characterData, int32_t level) {
    // The range is checked before the element is read. A position without a view is logged and
    // skipped, and the remaining characters are still drawn.
    if (position < 0 || static_cast<size_t>(position) >= _characters.size() || !_characters[position]) {
        Platform::Log::Error("TerritoryView: no character view at position {0}", position);
        return;
    }
    _characters[position]->Assign(characterData, level);
}

void TerritoryView::OnTerritoryUpdate(const Signals::TerritoryUpdate& update) {
    // Drawing comes before the signals, so a flow that reacts to them finds the views already
    // showing the new levels.
    IntializeTerritory();
    if (UpgradeSignal) {
        // With five views, an Index of -1 or 5 logs the error and raises no upgrade signal, but
        // the completion check below still runs.
        if (update.Index >= 0 && static_cast<size_t>(update.Index) < _characters.size() && _characters[update.Index])
            UpgradeSignal->Raise(&GetGameObject(), &_characters[update.Index]->GetGameObject(), false);
        else
            Platform::Log::Error("TerritoryView: no character view at position {0}", update.Index);
    }
    // This does not depend on UpgradeSignal: a scene without that signal can still announce
    // completion.
    if (update.Complete) Utility::FlowGraph::FlowGraphSignalExtensions::GlobalInvoke(TerritoryCompleteSignal);
}

}  // namespace Vorn::View::Territory
