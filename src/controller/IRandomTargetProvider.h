#pragma once

#include "controller/RandomTarget.h"

namespace Vorn::Controller {

class IRandomTargetProvider {
public:
    virtual ~IRandomTargetProvider() = default;
    // One opponent of the table, chosen uniformly.
    virtual RandomTarget GetRandom() const = 0;
};

}  // namespace Vorn::Controller
