#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Platform {

// A device's own key-value storage, such as the browser's localStorage: text items (well-formed
// UTF-8 without NUL characters: the browser keeps strings, and the bridge to it passes
// NUL-terminated UTF-8), each written whole or not at all. Main thread only.
class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;
    virtual std::optional<std::string> GetItem(std::string_view key) const = 0;
    // False when the storage refused the item (full, switched off, or not text); the old item stays.
    virtual bool SetItem(std::string_view key, std::string_view value) = 0;
    virtual void RemoveItem(std::string_view key) = 0;
    // Every key there is, in no particular order.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace Vorn::Platform
