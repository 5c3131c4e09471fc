#pragma once

#include "platform/Result.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace Vorn::Platform::Services {

// The stand-in store's signing key: Ed25519 (libsodium), made from a 32-byte seed. The backend
// checks receipts with the public key, so the seed lives in a key file of the data folder that
// only its user may read, or is made afresh for one test.
class ReceiptSigner {
public:
    static constexpr std::string_view KeyFileName = "purchase-store-signing.key";

    // Reads the seed file at path, or creates it (mode 0600) at random when there is none.
    static Result<ReceiptSigner> LoadOrCreate(const std::filesystem::path& path);
    // A key at random, kept in memory only.
    static Result<ReceiptSigner> Generate();

    ReceiptSigner(const ReceiptSigner&) = default;
    ReceiptSigner& operator=(const ReceiptSigner&) = default;
    ~ReceiptSigner();

    // Standard Base64 of the 64-byte detached signature over the exact bytes of text.
    std::string Sign(std::string_view text) const;
    // Standard Base64 of the 32-byte public key: the backend's setting.
    std::string PublicKeyBase64() const;

private:
    ReceiptSigner() = default;
    void FromSeed(const unsigned char* seed);

    std::array<unsigned char, 32> _publicKey{};
    std::array<unsigned char, 64> _secretKey{};
};

}  // namespace Vorn::Platform::Services
