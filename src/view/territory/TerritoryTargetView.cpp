/*
 * Shows the current target's name, picture and shield count, and passes the flow graph's refresh
 * switch on to the target data controller. Init draws once and subscribes, after which each
 * TargetChanged redraws whatever fields are set.
 */
#include "view/territory/TerritoryTargetView.h"

#include "controller/TargetDataController.h"
#include "model/ITargetData.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "view/TargetPicture.h"

#include <fmt/format.h>

namespace Vorn::View::Territory {

void TerritoryTargetView::Init(Platform::Signals::SignalHub& signalBus, Controller::TargetDataController& targetData,
                               Controller::AttackController&, Model::ICharacters&, Model::ITerritoryLevel&,
                               Model::ITargetData& target, Model::Api::IFriendsData&) {
    _targetData = &targetData;
    _target = &target;
    _onTargetChanged = signalBus.Subscribe<Signals::TargetChanged>([this] { Refresh(); });
    Refresh();
}

// The switch acts on the controller alone; this view's own texts and picture still follow
// TargetChanged while it is off.
void TerritoryTargetView::SetEnabled(bool value) {
    if (!_targetData) {
        Platform::Log::Warning("TerritoryTargetView used before Init");
        return;
    }
    _targetData->SetEnableRefresh(value);
}

void TerritoryTargetView::Refresh() {
    // Refresh is public and may be called before Init, when there is no target to read.
    if (!_target) return;
    if (_nameText) _nameText->SetText(_target->Name());
    if (_picture) _picture->SetSprite(TargetPicture::For(*_target, Services().sprites));
    if (_shieldsText) _shieldsText->SetText(fmt::format("{0}", _target->Shields()));
}

}  // namespace Vorn::View::Territory
