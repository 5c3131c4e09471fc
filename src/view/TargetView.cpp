#include "view/TargetView.h"

#include "controller/balancing/IRaidPayoutCalculator.h"
#include "model/ITargetData.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/TargetChanged.h"
#include "view/ResourceView.h"
#include "view/TargetPicture.h"

namespace Vorn::View {

void TargetView::Init(Platform::Signals::SignalHub& signalBus, Model::ITargetData& target,
                      Controller::Balancing::IRaidPayoutCalculator& raidPayouts) {
    _target = &target;
    _raidPayouts = &raidPayouts;
    _onTargetChanged = signalBus.Subscribe<Signals::TargetChanged>([this] { Refresh(); });
    Refresh();
}

void TargetView::Refresh() {
    // The component's own switch: a panel waiting hidden (in the other stage) stays up to date.
    if (!_target || !Enabled()) return;
    if (Name) Name->SetText(_target->Name());
    if (ProfilePicture) ProfilePicture->SetSprite(TargetPicture::For(*_target, Services().sprites));
    // Also makes every raid slot available again, as a new look at the target should.
    if (Money) Money->SetText(ResourceView::CoinFormat(_raidPayouts->GetMaxTargetRaidPayout()));
}

}  // namespace Vorn::View
