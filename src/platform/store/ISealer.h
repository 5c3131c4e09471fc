#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Platform {

// Seals texts that must not lie in the clear at rest, bound to a name: a sealed text opens only
// under the name it was sealed for. Both answer nullopt when they cannot (no key, damaged text).
class ISealer {
public:
    virtual ~ISealer() = default;
    virtual std::optional<std::string> Seal(std::string_view name, std::string_view value) const = 0;
    virtual std::optional<std::string> Open(std::string_view name, std::string_view sealed) const = 0;
};

}  // namespace Vorn::Platform
