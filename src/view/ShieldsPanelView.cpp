#include "view/ShieldsPanelView.h"

#include "model/IShields.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/signals/SignalHub.h"
#include "signals/MaxShieldsAmountChanged.h"
#include "signals/ShieldsAmountChanged.h"

namespace Vorn::View {

void ShieldsPanelView::Init(Platform::Signals::SignalHub& signalBus, const Model::IShields& shields) {
    _shields = &shields;
    _onMax = signalBus.Subscribe<Signals::MaxShieldsAmountChanged>([this] { OnMaxShieldsAmountChanged(); });
    _onAmount = signalBus.Subscribe<Signals::ShieldsAmountChanged>([this] { UpdateShieldAmount(); });
    // The panel shows the shields from the first frame, not only from the first change.
    OnMaxShieldsAmountChanged();
}

void ShieldsPanelView::OnMaxShieldsAmountChanged() {
    _shieldObjects = _shields->Max() <= 3 ? &_threeShieldsObjects : &_fourShieldsObjects;
    UpdateShieldAmount();
}

void ShieldsPanelView::UpdateShieldAmount() {
    const int32_t max = _shields->Max();
    const auto& objects = *_shieldObjects;
    for (int32_t i = 1; i <= max; ++i) {
        if (static_cast<size_t>(i) > objects.size()) break;  // more shields than the set can show
        if (Platform::Engine::GameObject* object = objects[static_cast<size_t>(i - 1)]) object->SetActive(_shields->Amount() >= i);
    }
}

}  // namespace Vorn::View
