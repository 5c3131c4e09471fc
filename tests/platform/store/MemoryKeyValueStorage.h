#pragma once

#include "platform/Utf8.h"
#include "platform/store/IKeyValueStorage.h"

#include <functional>
#include <map>
#include <string>

namespace Vorn::Testing {

// A key-value storage in memory, standing in for the browser's localStorage: items whole or not
// at all, text only (what is not well-formed UTF-8 without NUL is refused, and counted), and a
// quota that refuses items, as a full storage does.
class MemoryKeyValueStorage final : public Platform::IKeyValueStorage {
public:
    std::optional<std::string> GetItem(std::string_view key) const override {
        auto it = items.find(key);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool SetItem(std::string_view key, std::string_view value) override {
        if (!Platform::Utf8::IsValid(key) || !Platform::Utf8::IsValid(value) ||
            key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) {
            ++notText;
            return false;
        }
        if (refuse && refuse(key)) return false;
        items[std::string(key)] = std::string(value);
        return true;
    }
    void RemoveItem(std::string_view key) override {
        if (auto it = items.find(key); it != items.end()) items.erase(it);
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : items) keys.push_back(key);
        return keys;
    }

    std::map<std::string, std::string, std::less<>> items;
    // Items whose key this answers true for are refused.
    std::function<bool(std::string_view)> refuse;
    int notText = 0;
};

}  // namespace Vorn::Testing
