#include "model/Coins.h"

namespace Vorn::Model {

void Coins::SetAmount(int64_t amount) {
    // The amount and its change are one write: a crash between them must not leave them apart.
    Controller::LocalStoreBase::Transaction write;
    // The difference wraps rather than overflow when the two amounts lie far apart.
    int64_t change = 0;
    if (__builtin_sub_overflow(amount, _amount.Value(), &change))
        change = static_cast<int64_t>(static_cast<uint64_t>(amount) - static_cast<uint64_t>(_amount.Value()));
    _lastChangeAmount.SetValue(change);
    _amount.SetValue(amount);
}

}  // namespace Vorn::Model
