#pragma once

#include "controller/TargetCombo.h"
#include "model/PaylineCombination.h"

namespace Vorn::Controller {

// Chooses three symbols that show a target.
class ISymbolGenerator {
public:
    virtual ~ISymbolGenerator() = default;
    virtual Model::PaylineCombination GenerateCombination(const TargetCombo& targetCombo) = 0;
};

}  // namespace Vorn::Controller
