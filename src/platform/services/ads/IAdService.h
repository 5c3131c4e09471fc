#pragma once

#include <string>

namespace Vorn::Platform::Services {

class IAdsListener;

// The rewarded-video ad service. Answers reach the listener in a later frame.
class IAdService {
public:
    virtual ~IAdService() = default;
    virtual void SetDebugMode(bool debug) = 0;
    // The listener hears the answers until it is removed.
    virtual void AddListener(IAdsListener& listener) = 0;
    virtual void RemoveListener(IAdsListener& listener) = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady() const = 0;
    // Shows an ad of the default placement.
    virtual void Show() = 0;
};

}  // namespace Vorn::Platform::Services
