/*
 * Lets callers get a level's shield bracket without knowing how brackets are stored.
 */
#pragma once

#include "tables/ShieldBracket.h"

namespace Vorn::Tables {

class IShieldBracket {
public:
    virtual ~IShieldBracket() = default;
    virtual const ShieldBracket& GetBracket(int32_t level) const = 0;
};

}  // namespace Vorn::Tables
