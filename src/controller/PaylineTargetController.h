#pragma once

#include "controller/ISymbolGenerator.h"
#include "model/PaylineCombination.h"
#include "vocabulary/TargetCombo.h"

#include <string>
#include <vector>

namespace Vorn::Model {
class Payline;
}
namespace Vorn::Tables {
class IPaylineCombinationData;
class ISymbolHelper;
}

namespace Vorn::Controller {

namespace Balancing {
class ILootController;
}

// The combination of every spin: a queued one, or a target drawn from the loot table shown by
// three chosen symbols; the result is stored as the last combination at once.
//
// Symbol choices draw from the shared generator (RandomUtil), the target from the loot
// controller. Made at start: when the stored last combination names a symbol the set does not
// have, it is replaced by a fresh one- or two-of-a-kind of a random category (never a
// three-of-a-kind) and stored.
class PaylineTargetController final : public ISymbolGenerator {
public:
    PaylineTargetController(Model::Payline& payline, const Tables::IPaylineCombinationData& combinationData,
                            const Tables::ISymbolHelper& symbolHelper, Balancing::ILootController& lootController);

    // Takes the queued combination when there is one (once), else draws one; stores it as the last
    // combination.
    Model::PaylineCombination NextCombination();

    // n = amount + 1 copies of one symbol of the category and 3 − n distinct fillers, all on random
    // reels. A filler is never of the target's category and never a coin or a bag symbol.
    Model::PaylineCombination GenerateCombination(const TargetCombo& targetCombo) override;

    void SetQueuedCombination(const TargetCombo& targetCombo);
    void SetQueuedCombination(Model::PaylineCombination paylineCombination);

private:
    void RepairLastCombination();

    Model::Payline& _payline;
    const Tables::IPaylineCombinationData& _combinationData;
    const Tables::ISymbolHelper& _symbolHelper;
    Balancing::ILootController& _lootController;
    // Scratch lists of GenerateCombination, kept so that a spin allocates nothing.
    std::vector<const std::string*> _pickedSymbols;
    std::vector<const std::string*> _fillerCandidates;
};

}  // namespace Vorn::Controller
