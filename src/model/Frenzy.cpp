/*
 * Sets up the stored frenzy values and converts the tracked category to and from its stored
 * number.
 */
#include "model/Frenzy.h"

#include <limits>

namespace Vorn::Model {

Frenzy::Frenzy()
    : _amount("frenzy"),
      _hasFrenzyTriggered("frenzyIsTriggered", false),
      _trackedCategory("frenzyTrackedCategory", static_cast<int32_t>(Tables::ComboCategories::Coin)) {
    // A stored counter below zero reads as 0.
    _amount.ClampRead(0, std::numeric_limits<int32_t>::max());
}

Tables::ComboCategories Frenzy::TrackedCategory() const {
    // Kept as a plain number so that it can be checked before the cast makes it a category.
    const int32_t stored = _trackedCategory.Value();
    if (!Json::IsDeclared<Tables::ComboCategories>(stored)) return Tables::ComboCategories::Coin;
    return static_cast<Tables::ComboCategories>(stored);
}

void Frenzy::SetTrackedCategory(Tables::ComboCategories category) {
    _trackedCategory.SetValue(static_cast<int32_t>(category));
}

}  // namespace Vorn::Model
