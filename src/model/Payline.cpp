/*
 * Supplies the starting reels, which the constructor passes on as the default for the stored last
 * combination.
 */
#include "model/Payline.h"

namespace Vorn::Model {

PaylineCombination Payline::DefaultCombination() {
    return PaylineCombination({Tables::ComboCategories::Coin, false, Tables::ComboValues::One},
                              {"money_slot", "money_slot", "money_slot"});
}

Payline::Payline() : _lastCombination("payline.lastCombination", DefaultCombination()) {}

}  // namespace Vorn::Model
