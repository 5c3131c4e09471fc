#pragma once

#include "controller/tracking/ITracking.h"

namespace Vorn::Controller::Tracking {

// Sends nothing: the stand-in until the tracking client exists.
class NullTracking final : public ITracking {
public:
    void TerritoryChange(const Events::TerritoryChange&) override {}
};

}  // namespace Vorn::Controller::Tracking
