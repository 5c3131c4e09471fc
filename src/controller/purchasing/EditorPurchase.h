#pragma once

#include "controller/purchasing/IPurchasing.h"
#include "platform/di/Roles.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Model {
class PurchaseStatus;
}
namespace Vorn::Controller {
class IResourceHandler;
}

namespace Vorn::Controller::Purchasing {

class IPayoutCalculator;

// The shop without any store (development): always available, every price "1$", and every
// purchase succeeds at once with the receipt "receipt".
class EditorPurchase final : public IPurchasing, public Platform::DI::IInitializable {
public:
    EditorPurchase(Platform::Signals::SignalHub& signalBus, Model::PurchaseStatus& purchaseStatus,
                   IPayoutCalculator& payoutCalculator, IResourceHandler& resourceHandler);

    void Initialize() override;
    bool IsAvailable() const override;
    std::string GetLocalizedPrice(const std::string& title) const override;
    void StartPurchase(const std::string& title) override;
    void ConfirmPending(const std::string&) override {}

private:
    Platform::Signals::SignalHub& _signalBus;
    Model::PurchaseStatus& _purchaseStatus;
    IPayoutCalculator& _payoutCalculator;
    IResourceHandler& _resourceHandler;
};

}  // namespace Vorn::Controller::Purchasing
