#pragma once

#include <nlohmann/json.hpp>

namespace Vorn::Platform::DI {
class Container;
}

namespace Vorn::Apps {

// The four resources and their maxima, read from the app-wide container.
nlohmann::ordered_json ResourceState(Platform::DI::Container& container);

}  // namespace Vorn::Apps
