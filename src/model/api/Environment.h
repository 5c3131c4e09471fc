#pragma once

#include <cstdint>

namespace Vorn::Model::Api {

// The four numbers by which the maker's services know this game, fixed for a release.
struct Environment {
    Environment() = delete;

    static constexpr int32_t NetworkId = 7;
    static constexpr int32_t GameId = 41;
    static constexpr int32_t InstanceId = 1;
    static constexpr int32_t ZoneId = 1;
};

}  // namespace Vorn::Model::Api
