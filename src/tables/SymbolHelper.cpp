/*
 * Looks up sprite names by text or by position in Sprites; the pointers returned point into that
 * vector, so changing it can invalidate them.
 */
#include "tables/SymbolHelper.h"

#include <algorithm>

namespace Vorn::Tables {

const std::string* SymbolHelper::GetSprite(const std::string& name) const {
    auto it = std::find(Sprites.begin(), Sprites.end(), name);
    return it == Sprites.end() ? nullptr : &*it;
}

const std::string* SymbolHelper::GetSprite(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= Sprites.size()) return nullptr;
    return &Sprites[static_cast<size_t>(id)];
}

}  // namespace Vorn::Tables
