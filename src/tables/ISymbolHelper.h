#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn::Tables {

// The symbol set of the reels. A symbol is its sprite's name; sprites are compared by name.
class ISymbolHelper {
public:
    virtual ~ISymbolHelper() = default;
    // Every symbol the reels can show, in the set's order.
    virtual const std::vector<std::string>& GetSprites() const = 0;
    // The first symbol of that name, or null when the set has none.
    virtual const std::string* GetSprite(const std::string& name) const = 0;
    // The symbol at that index, or null outside the set.
    virtual const std::string* GetSprite(int32_t id) const = 0;
};

}  // namespace Vorn::Tables
