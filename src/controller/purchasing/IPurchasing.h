#pragma once

#include <string>

namespace Vorn::Controller::Purchasing {

// The shop's side of the purchase store.
class IPurchasing {
public:
    virtual ~IPurchasing() = default;
    virtual bool IsAvailable() const = 0;
    // The store's price text of the package; empty while the store is unavailable.
    virtual std::string GetLocalizedPrice(const std::string& title) const = 0;
    // Starts buying the package; ignored while the store is unavailable.
    virtual void StartPurchase(const std::string& title) = 0;
    virtual void ConfirmPending(const std::string& id) = 0;
};

}  // namespace Vorn::Controller::Purchasing
