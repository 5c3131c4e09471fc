/*
 * Keeps a text equal to the revenge model's amount by redrawing it on each change signal.
 */
#include "game/RevengeCounter.h"

#include "model/Revenge.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/RevengeAmountChanged.h"
#include "view/ResourceView.h"

namespace Vorn::Content {

void RevengeCounter::Init(Platform::Signals::SignalHub& signalBus, const Model::Revenge& revenge) {
    _revenge = &revenge;
    _onRevenge = signalBus.Subscribe<Signals::RevengeAmountChanged>([this] { Refresh(); });
    // The signal reports later changes, so the amount held now is drawn here.
    Refresh();
}

void RevengeCounter::Refresh() { _text.SetText(View::ResourceView::NumberFormat(_revenge->Amount())); }

}  // namespace Vorn::Content
