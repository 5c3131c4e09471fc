/*
 * Subscribes to Purchase on construction and passes each receipt on as a payment request.
 */
#include "controller/backend/PurchaseSender.h"

#include "controller/api/IApi.h"
#include "platform/log/Log.h"
#include "platform/signals/SignalHub.h"
#include "signals/backend/Purchase.h"

namespace Vorn::Controller::Backend {

PurchaseSender::PurchaseSender(Platform::Signals::SignalHub& signalBus, Api::IApi& api) {
    // The handler refers to api directly, so api must outlive the subscription held in _purchase.
    _purchase = signalBus.Subscribe<Signals::Backend::Purchase>([&api](const Signals::Backend::Purchase& purchase) {
        Platform::Log::Info("OnPurchase: " + purchase.ProductId);
        api.Payment(Api::Requests::PaymentRequest{purchase.Receipt});
    });
}

}  // namespace Vorn::Controller::Backend
