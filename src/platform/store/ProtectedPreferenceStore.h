#pragma once

#include "platform/store/IPreferenceStore.h"
#include "platform/store/ISealer.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vorn::Platform {

// Keeps chosen values encrypted at rest in another store. A value under a protected key is sealed
// with crypto_secretbox under a fresh random nonce per write and stored as "sbx1:" followed by
// base64(nonce || box); other keys pass through unchanged. The sealed text also binds the key name,
// so a box copied under another key does not open there.
//
// A protected value that does not open (another key, damaged text) reads as absent, with a warning
// naming its key; it stays in the store untouched until it is written again.
//
// As an ISealer it seals texts kept beside the store (files of the platform's stand-ins) the same
// way, under the same key, bound to a name of their own.
class ProtectedPreferenceStore final : public IPreferenceStore, public ISealer {
public:
    static constexpr std::size_t KeySize = 32;
    static constexpr std::string_view Prefix = "sbx1:";
    static constexpr std::string_view ProtectedMark = "<protected>";

    // Keeps a copy of key (wiped when this store goes) and a reference to inner, which must outlive it.
    ProtectedPreferenceStore(IPreferenceStore& inner, std::vector<std::string> protectedKeys,
                             std::span<const unsigned char, KeySize> key);
    ProtectedPreferenceStore(const ProtectedPreferenceStore&) = delete;
    ProtectedPreferenceStore& operator=(const ProtectedPreferenceStore&) = delete;
    ~ProtectedPreferenceStore() override;

    bool Has(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    std::vector<std::pair<std::string, std::string>> Dump() const override;
    bool BeginTransaction() override { return _inner.BeginTransaction(); }
    bool CommitTransaction() override { return _inner.CommitTransaction(); }
    void RollbackTransaction() override { _inner.RollbackTransaction(); }

    bool IsProtected(std::string_view key) const;

    std::optional<std::string> Seal(std::string_view key, std::string_view value) const override;
    std::optional<std::string> Open(std::string_view key, std::string_view stored) const override;

private:
    IPreferenceStore& _inner;
    std::vector<std::string> _protectedKeys;
    std::array<unsigned char, KeySize> _key{};
    bool _ready = false;
};

}  // namespace Vorn::Platform
