/*
 * Wraps another preference store and encrypts the values of the listed keys on their way through
 * it; other keys pass unchanged. Set seals a value into prefixed base64 text and hands that to the
 * inner store, and Get reverses this through Open. Seal and Open must agree on one layout: the
 * prefix, then the base64 of nonce, authentication tag and ciphertext. Both depend on the key
 * copied at construction and on libsodium having initialised.
 */
#include "platform/store/ProtectedPreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/store/Sodium.h"

#include <sodium.h>

#include <algorithm>

namespace Vorn::Platform {

static_assert(ProtectedPreferenceStore::KeySize == crypto_secretbox_KEYBYTES);

namespace {

constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

// A buffer that held plain text: wiped before its memory is given back.
class WipedBuffer {
public:
    explicit WipedBuffer(std::size_t size) : _bytes(size) {}
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;
    ~WipedBuffer() { sodium_memzero(_bytes.data(), _bytes.size()); }
    unsigned char* Data() { return _bytes.data(); }
    const char* Chars() const { return reinterpret_cast<const char*>(_bytes.data()); }
    std::size_t Size() const { return _bytes.size(); }

private:
    std::vector<unsigned char> _bytes;
};

// The sealed plain text is the key name, a NUL and the value: opening checks the name, so a box is
// valid only under the key it was written for.
std::size_t BoundSize(std::string_view key, std::string_view value) { return key.size() + 1 + value.size(); }

}  // namespace

// The inner store is held by reference, so it must outlive this object. If libsodium fails to
// start, _ready stays false: protected values then neither open nor seal, while unprotected keys
// keep working.
ProtectedPreferenceStore::ProtectedPreferenceStore(IPreferenceStore& inner, std::vector<std::string> protectedKeys,
                                                   std::span<const unsigned char, KeySize> key)
    : _inner(inner), _protectedKeys(std::move(protectedKeys)), _ready(Sodium::Init()) {
    std::copy(key.begin(), key.end(), _key.begin());
}

ProtectedPreferenceStore::~ProtectedPreferenceStore() { sodium_memzero(_key.data(), _key.size()); }

bool ProtectedPreferenceStore::IsProtected(std::string_view key) const {
    return std::find(_protectedKeys.begin(), _protectedKeys.end(), key) != _protectedKeys.end();
}

// Looks only at presence, so it can be true for a protected value that Get reports as absent.
bool ProtectedPreferenceStore::Has(std::string_view key) const { return _inner.Has(key); }

std::optional<std::string> ProtectedPreferenceStore::Get(std::string_view key) const {
    auto stored = _inner.Get(key);
    if (!stored || !IsProtected(key)) return stored;
    auto value = Open(key, *stored);
    if (!value) Log::Warning("Protected value of {0} cannot be read; it is treated as absent", key);
    return value;
}

bool ProtectedPreferenceStore::Set(std::string_view key, std::string_view value) {
    if (!IsProtected(key)) return _inner.Set(key, value);
    auto sealed = Seal(key, value);
    // Nothing reaches the inner store when sealing fails, so the value is never written there as
    // plain text.
    if (!sealed) {
        Log::Error("Could not write preference {0}: its value could not be protected", key);
        return false;
    }
    return _inner.Set(key, *sealed);
}

std::vector<std::pair<std::string, std::string>> ProtectedPreferenceStore::Dump() const {
    auto entries = _inner.Dump();
    for (auto& [key, value] : entries) {
        if (IsProtected(key)) value.assign(ProtectedMark);
    }
    return entries;
}

std::optional<std::string> ProtectedPreferenceStore::Seal(std::string_view key, std::string_view value) const {
    if (!_ready) return std::nullopt;
    WipedBuffer plain(BoundSize(key, value));
    std::copy(key.begin(), key.end(), plain.Data());
    plain.Data()[key.size()] = 0;
    std::copy(value.begin(), value.end(), plain.Data() + key.size() + 1);

    // With key fbtoken and value abc the plain text is 7 + 1 + 3 = 11 bytes, so raw takes 24 + 16
    // + 11 = 51.
    std::vector<unsigned char> raw(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.Size());
    // A nonce must not repeat under one key, so each seal draws a new one and stores it in front
    // of the box for Open.
    randombytes_buf(raw.data(), crypto_secretbox_NONCEBYTES);
    if (crypto_secretbox_easy(raw.data() + crypto_secretbox_NONCEBYTES, plain.Data(), plain.Size(), raw.data(),
                              _key.data()) != 0) {
        return std::nullopt;
    }

    // sodium_bin2base64 writes a terminating NUL, which the encoded length counts.
    const std::size_t encodedSize = sodium_base64_ENCODED_LEN(raw.size(), Base64Variant);
    std::string text(Prefix.size() + encodedSize, '\0');
    std::copy(Prefix.begin(), Prefix.end(), text.begin());
    sodium_bin2base64(text.data() + Prefix.size(), encodedSize, raw.data(), raw.size(), Base64Variant);
    // Drops that NUL: 51 raw bytes encode to 68 characters, while encodedSize is 69.
    text.pop_back();
    return text;
}

std::optional<std::string> ProtectedPreferenceStore::Open(std::string_view key, std::string_view stored) const {
    if (!_ready || !stored.starts_with(Prefix)) return std::nullopt;
    const std::string_view encoded = stored.substr(Prefix.size());

    // An upper bound, as the division rounds down: 68 characters give room for 54 bytes, of which
    // rawSize then counts 51.
    std::vector<unsigned char> raw(encoded.size() / 4 * 3 + 3);
    std::size_t rawSize = 0;
    // No characters ignored and no trailing text allowed: anything but exact base64 is damage.
    if (sodium_base642bin(raw.data(), raw.size(), encoded.data(), encoded.size(), nullptr, &rawSize, nullptr,
                          Base64Variant) != 0 ||
        rawSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    // The length check above keeps this subtraction and the next from wrapping below zero.
    const std::size_t boxSize = rawSize - crypto_secretbox_NONCEBYTES;
    WipedBuffer plain(boxSize - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(plain.Data(), raw.data() + crypto_secretbox_NONCEBYTES, boxSize, raw.data(),
                                   _key.data()) != 0) {
        return std::nullopt;
    }
    const std::string_view opened(plain.Chars(), plain.Size());
    // The size test comes first so that the index is in range. An empty value still passes, being
    // one NUL longer than the key, but a box copied from another key's entry fails on the name.
    if (opened.size() <= key.size() || !opened.starts_with(key) || opened[key.size()] != '\0') return std::nullopt;
    return std::string(opened.substr(key.size() + 1));
}

}  // namespace Vorn::Platform
