#pragma once

#include "platform/json/Record.h"

#include <cstdint>

namespace Vorn::Platform::Services {

// How a shown ad ended.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };
VORN_ENUM(ShowResult, Failed, Skipped, Finished)

}  // namespace Vorn::Platform::Services
