#pragma once

#include "model/Toasts.h"
#include "platform/json/Record.h"

#include <string_view>

namespace Vorn::Signals {

// Asks the toast view to show one notice.
struct ToastEvent {
    static constexpr std::string_view SignalName = "ToastEvent";

    Vorn::Model::Toasts Toast = Vorn::Model::Toasts::EnergyDrained;  // the notice

    constexpr ToastEvent() = default;
    constexpr ToastEvent(Vorn::Model::Toasts toastEvent) : Toast(toastEvent) {}

    bool operator==(const ToastEvent&) const = default;

    VORN_FIELDS(ToastEvent, Toast)
};

}  // namespace Vorn::Signals
