/*
 * Encrypts the values of listed keys on their way into another store and decrypts them on the way
 * out. Get and Set ask IsProtected and either pass the call through or go by way of Open and Seal.
 * Those two mirror each other and must agree on one layout: the prefix, then Base64 of nonce,
 * authentication tag and encrypted text. When the library did not start, both return nothing, so
 * protected values can be neither read nor written while other keys still work.
 */
#include "platform/store/ProtectedPreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/services/Base64.h"
#include "platform/store/Sodium.h"

#include <algorithm>

namespace Vorn::Platform {

// The library takes the key as a bare pointer and reads a fixed number of bytes, so a mismatch has
// to stop the build.
static_assert(ProtectedPreferenceStore::KeySize == Sodium::SecretBoxKeyBytes);

namespace {

constexpr std::size_t NonceBytes = Sodium::SecretBoxNonceBytes;
constexpr std::size_t MacBytes = Sodium::SecretBoxMacBytes;

// A buffer that held plain text: wiped before its memory is given back.
class WipedBuffer {
public:
    // The size is fixed here and the vector never grows; a reallocation would leave an unwiped
    // copy of the plain text behind.
    explicit WipedBuffer(std::size_t size) : _bytes(size) {}
    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;
    ~WipedBuffer() { Sodium::MemZero(_bytes.data(), _bytes.size()); }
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

ProtectedPreferenceStore::ProtectedPreferenceStore(IPreferenceStore& inner, std::vector<std::string> protectedKeys,
                                                   std::span<const unsigned char, KeySize> key)
    : _inner(inner), _protectedKeys(std::move(protectedKeys)), _ready(Sodium::Init()) {
    std::copy(key.begin(), key.end(), _key.begin());
}

ProtectedPreferenceStore::~ProtectedPreferenceStore() { Sodium::MemZero(_key.data(), _key.size()); }

bool ProtectedPreferenceStore::IsProtected(std::string_view key) const {
    return std::find(_protectedKeys.begin(), _protectedKeys.end(), key) != _protectedKeys.end();
}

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
    // A value that cannot be sealed is not written at all: it never falls back to plain text, and
    // the entry already stored stays.
    if (!sealed) {
        Log::Error("Could not write preference {0}: its value could not be protected", key);
        return false;
    }
    return _inner.Set(key, *sealed);
}

std::vector<std::pair<std::string, std::string>> ProtectedPreferenceStore::Dump() const {
    auto entries = _inner.Dump();
    for (auto& [key, value] : entries) {
        // Replaces the sealed text in the copied list only, so a dump shows that a protected key
        // is present without giving out its content.
        if (IsProtected(key)) value.assign(ProtectedMark);
    }
    return entries;
}

std::optional<std::string> ProtectedPreferenceStore::Seal(std::string_view key, std::string_view value) const {
    if (!_ready) return std::nullopt;
    // For key "ab" and value "xyz" this is 2 + 1 + 3 = 6 bytes, which makes raw 24 + 16 + 6 = 46
    // bytes and the stored text 5 + 64 = 69 characters.
    WipedBuffer plain(BoundSize(key, value));
    std::copy(key.begin(), key.end(), plain.Data());
    plain.Data()[key.size()] = 0;
    std::copy(value.begin(), value.end(), plain.Data() + key.size() + 1);

    std::vector<unsigned char> raw(NonceBytes + MacBytes + plain.Size());
    // A nonce must not be used twice under the same key. It is not secret and travels in front of
    // the box, where Open finds it.
    Sodium::RandomBytes(raw.data(), NonceBytes);
    if (!Sodium::SecretBoxSeal(raw.data() + NonceBytes, plain.Data(), plain.Size(), raw.data(), _key.data()))
        return std::nullopt;
    return std::string(Prefix) + Services::Base64Encode({reinterpret_cast<const char*>(raw.data()), raw.size()});
}

std::optional<std::string> ProtectedPreferenceStore::Open(std::string_view key, std::string_view stored) const {
    if (!_ready || !stored.starts_with(Prefix)) return std::nullopt;
    const std::string_view encoded = stored.substr(Prefix.size());

    // No characters ignored and no trailing text allowed: anything but exact base64 is damage.
    const auto decoded = Services::Base64Decode(encoded);
    // The lower bound of 40 bytes also keeps the two subtractions below from wrapping around, as
    // the sizes are unsigned.
    if (!decoded || decoded->size() < NonceBytes + MacBytes) return std::nullopt;
    const auto* raw = reinterpret_cast<const unsigned char*>(decoded->data());
    const std::size_t boxSize = decoded->size() - NonceBytes;
    WipedBuffer plain(boxSize - MacBytes);
    if (!Sodium::SecretBoxOpen(plain.Data(), raw + NonceBytes, boxSize, raw, _key.data())) return std::nullopt;
    const std::string_view opened(plain.Chars(), plain.Size());
    // The length test comes first because it makes the index valid. Opening as "ab" a box sealed
    // for "abc" fails at the last test, where 'c' stands in place of the NUL. An empty value
    // passes, with just the name and the NUL, and comes back as an empty string.
    if (opened.size() <= key.size() || !opened.starts_with(key) || opened[key.size()] != '\0') return std::nullopt;
    return std::string(opened.substr(key.size() + 1));
}

}  // namespace Vorn::Platform
