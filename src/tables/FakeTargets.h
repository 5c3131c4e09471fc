#pragma once

#include "platform/json/Record.h"
#include "tables/FakeTarget.h"

#include <vector>

namespace Vorn::Tables {

// The names and avatars of the generated opponents.
struct FakeTargets {
    std::vector<FakeTarget> Targets;

    VORN_FIELDS(FakeTargets, Targets)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (Targets.empty()) reader.FailAt("Targets", "must hold at least one opponent");
    }
};

}  // namespace Vorn::Tables
