#pragma once

#include "platform/store/IKeyValueStorage.h"

#include <string>

namespace Vorn::Platform::Web {

// The browser's localStorage for this origin, under a prefix of the game's own (other pages of the
// origin keep theirs). Each setItem is stored whole or refused (full, or storage switched off).
class LocalStorage final : public IKeyValueStorage {
public:
    explicit LocalStorage(std::string prefix = "vorn.");

    // False when the page has no localStorage at all (switched off, or a sandboxed frame).
    static bool Available();

    std::optional<std::string> GetItem(std::string_view key) const override;
    bool SetItem(std::string_view key, std::string_view value) override;
    void RemoveItem(std::string_view key) override;
    std::vector<std::string> Keys() const override;

private:
    std::string Full(std::string_view key) const { return _prefix + std::string(key); }

    std::string _prefix;
};

}  // namespace Vorn::Platform::Web
