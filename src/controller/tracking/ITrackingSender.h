#pragma once

#include <string>

namespace Vorn::Controller::Tracking {

// Delivers one tracking document, fire and forget.
class ITrackingSender {
public:
    virtual ~ITrackingSender() = default;
    virtual void Send(const std::string& payload) = 0;
};

}  // namespace Vorn::Controller::Tracking
