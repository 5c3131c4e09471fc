#pragma once

#include "platform/services/purchasing/StoreListing.h"

#include <functional>

namespace Vorn::Platform::Services {

// The store's own purchase sheet: before anything is charged it shows the product and its price
// and lets the person buy or cancel. `answer` is called once, on the main thread, with true for
// BUY; the store must outlive the sheet's answer.
class IPurchaseSheet {
public:
    virtual ~IPurchaseSheet() = default;
    virtual void Ask(const StoreListing& listing, std::function<void(bool buy)> answer) = 0;
};

}  // namespace Vorn::Platform::Services
