#pragma once

#include "platform/services/purchasing/PurchaseStoreTypes.h"

namespace Vorn::Platform::Services {

class IStoreController;
struct Product;

// The four answers of the purchase store, all on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    // A paid purchase of product (its receipt filled in).
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace Vorn::Platform::Services
