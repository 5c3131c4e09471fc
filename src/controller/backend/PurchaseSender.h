#pragma once

#include "platform/signals/Connection.h"

namespace Vorn::Platform::Signals {
class SignalHub;
}
namespace Vorn::Controller::Api {
class IApi;
}

namespace Vorn::Controller::Backend {

// Hands the receipt of every completed purchase to the backend. The receipt is never logged; the
// outcome is not awaited (the backend client logs failures).
class PurchaseSender {
public:
    PurchaseSender(Platform::Signals::SignalHub& signalBus, Api::IApi& api);

private:
    Platform::Signals::Connection _purchase;
};

}  // namespace Vorn::Controller::Backend
