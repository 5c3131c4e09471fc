#pragma once

#include "platform/services/purchasing/ProductDefinition.h"

#include <vector>

namespace Vorn::Platform::Services {

class IStoreListener;

// The platform's in-app purchase store, before it is started.
class IPurchaseStore {
public:
    virtual ~IPurchaseStore() = default;
    // Starts the store with the products to sell; the listener hears OnInitialized or
    // OnInitializeFailed in a later frame, and must outlive the store.
    virtual void Initialize(IStoreListener& listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace Vorn::Platform::Services
