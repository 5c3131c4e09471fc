#pragma once

#include <cstdint>

namespace Vorn::Utility::Version {

// The client's version number: sent to the backend at login and kept by tracking to notice updates.
class VersionUtil {
public:
    VersionUtil() = delete;

    static constexpr int32_t BUNDLE_VERSION = 10;
};

}  // namespace Vorn::Utility::Version
