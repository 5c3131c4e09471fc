#pragma once

#include "platform/engine/core/EventSubscription.h"
#include "platform/engine/render/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/signals/Connection.h"

#include <cstdint>
#include <string>

namespace Vorn::Platform::Engine {
class Button;
class Text;
}
namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Purchasing {
class IPayoutCalculator;
class IPurchasing;
}

namespace Vorn::View::UI {

// One button of the shop: its price on the button and what it pays beside it, refreshed when the
// payouts are ready and on every territory initialisation (a level-up changes them at once). While
// the store is unavailable the texts stay as they are.
class ShopEntryBase : public Platform::Engine::Component {
public:
    int32_t ResourceAmount() const { return _resourceAmount; }

    // Buys the entry's package.
    void OnButtonClick();

    // "RRGGBBAA" of a colour, each channel rounded to 0 … 255.
    static std::string ToHexRGBA(Platform::Engine::Color color);

    // Editor fields.
    Platform::Engine::Text* _buttonText = nullptr;
    Platform::Engine::Text* _resourceText = nullptr;
    Platform::Engine::Button* _button = nullptr;
    std::string _purchaseTitle;
    Platform::Engine::Color _resourceAmountColor = Platform::Engine::Color::White();
    std::string _resourceName;

protected:
    void InitBase(Platform::Signals::SignalHub& signalBus, Controller::Purchasing::IPurchasing& purchasing,
                  Controller::Purchasing::IPayoutCalculator& payoutCalculator);
    void Awake() override;

private:
    void Refresh();

    Controller::Purchasing::IPurchasing* _purchasing = nullptr;
    Controller::Purchasing::IPayoutCalculator* _payoutCalculator = nullptr;
    int32_t _resourceAmount = 0;
    Platform::Signals::Connection _payoutsReady;
    Platform::Signals::Connection _territoryInitialization;
    Platform::Engine::EventSubscription _click;
};

}  // namespace Vorn::View::UI
