#pragma once

#include <string>

namespace Vorn::Platform::Services {

struct Product;

// The started store, handed to the listener when it is ready. Answers arrive through the listener
// in a later frame.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // The registered product of that id; null when the store does not sell it.
    virtual const Product* FindProduct(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Completes a purchase that the listener answered Pending; the store consumes it.
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
};

}  // namespace Vorn::Platform::Services
