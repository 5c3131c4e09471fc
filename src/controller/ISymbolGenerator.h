#pragma once

#include "model/PaylineCombination.h"
#include "vocabulary/TargetCombo.h"

namespace Vorn::Controller {

// Chooses three symbols that show a target.
class ISymbolGenerator {
public:
    virtual ~ISymbolGenerator() = default;
    virtual Model::PaylineCombination GenerateCombination(const TargetCombo& targetCombo) = 0;
};

}  // namespace Vorn::Controller
