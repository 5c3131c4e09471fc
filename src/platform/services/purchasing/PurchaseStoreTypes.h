#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Platform::Services {

// What kind of product the store sells.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };
VORN_ENUM(ProductType, Consumable, NonConsumable, Subscription)

// Why the store could not start.
enum class InitializationFailureReason : int32_t { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
VORN_ENUM(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown)

// Why a purchase did not go through.
enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
VORN_ENUM(PurchaseFailureReason, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
          UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)

// The listener's answer to a paid purchase: Complete lets the store consume it; Pending keeps it
// open until the game confirms it, or delivers it again at the next start.
enum class PurchaseProcessingResult : int32_t { Complete = 0, Pending = 1 };
VORN_ENUM(PurchaseProcessingResult, Complete, Pending)

// How the stand-in store answers the next purchase (steered by tests and automation).
enum class PurchaseOutcome : int32_t {
    Success = 0,         // paid and delivered
    Cancelled = 1,       // the player closed the payment sheet
    Declined = 2,        // the payment was refused
    UnknownProduct = 3,  // paid, but delivered as a product the game never registered
    Pending = 4,         // payment outstanding: delivered at the next start, when it has cleared
};
VORN_ENUM(PurchaseOutcome, Success, Cancelled, Declined, UnknownProduct, Pending)

}  // namespace Vorn::Platform::Services
