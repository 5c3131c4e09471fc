/*
 * Shows a package's price and payout and starts its purchase on a click. _purchaseTitle is the key
 * for all three: price, payout and purchase. InitBase stores the two services, subscribes Refresh
 * to both signals and calls it once; before that, clicks and refreshes have no effect.
 */
#include "view/ui/ShopEntryBase.h"

#include "controller/purchasing/IPayoutCalculator.h"
#include "controller/purchasing/IPurchasing.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/signals/SignalHub.h"
#include "signals/PurchaseInitializeFinished.h"
#include "signals/TerritoryInitialization.h"
#include "utility/StringUtility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Vorn::View::UI {

void ShopEntryBase::InitBase(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
                             Controller::Purchasing::IPayoutCalculator& payoutCalculator) {
    _purchasing = &purchasing;
    _payoutCalculator = &payoutCalculator;
    _payoutsReady = signalBus.Subscribe<Signals::PurchaseInitializeFinished>([this] { Refresh(); });
    _territoryInitialization = signalBus.Subscribe<Signals::TerritoryInitialization>([this] { Refresh(); });
    // The store may have become ready before this scene loaded.
    Refresh();
}

void ShopEntryBase::Awake() {
    if (_button) _click = _button->Clicked().Subscribe([this] { OnButtonClick(); });
}

void ShopEntryBase::OnButtonClick() {
    if (_purchasing) _purchasing->StartPurchase(_purchaseTitle);
}

void ShopEntryBase::Refresh() {
    // _payoutCalculator needs no check of its own, as InitBase sets it together with _purchasing.
    if (!_purchasing || !_purchasing->IsAvailable()) return;
    if (_buttonText) _buttonText->SetText(_purchasing->GetLocalizedPrice(_purchaseTitle));
    // Stored even without a _resourceText, so ResourceAmount() stays current; it is 0 until the
    // first refresh with the store available.
    _resourceAmount = _payoutCalculator->GetPayout(_purchaseTitle).Payout;
    if (_resourceText)
        _resourceText->SetText("<color=#" + ToHexRGBA(_resourceAmountColor) + ">" +
                               Utility::Strings::StringUtility::ConvertToUnitsFormat(_resourceAmount) + "</color>");
}

std::string ShopEntryBase::ToHexRGBA(Platform::Engine::Color color) {
    // Clamping keeps each channel at two hex digits. A channel of 0.5 gives 127.5, rounds to 128
    // and prints as "80"; 1.7 is cut to 1 and prints as "FF".
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace Vorn::View::UI
