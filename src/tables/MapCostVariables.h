#pragma once

#include "platform/json/Record.h"

#include <cmath>

namespace Vorn::Tables {

// The coefficients of the map cost curve, single precision. The six members are the record's only
// data, so `auto [a, b, c, d, e, f] = variables;` takes it apart in the order A to F.
struct MapCostVariables {
    float A = 0.5f;
    float B = 1.0f;
    float C = 0.01f;
    float D = 10000.0f;
    float E = 70000.0f;
    float F = 1.43271f;

    VORN_FIELDS(MapCostVariables, A, B, C, D, E, F)

    template <typename Reader>
    void Validate(Reader& reader) const {
        if (!(std::isfinite(A) && std::isfinite(B) && std::isfinite(C) && std::isfinite(D) && std::isfinite(E) &&
              std::isfinite(F)))
            reader.Fail("every coefficient must be a finite number");
    }
};

}  // namespace Vorn::Tables
