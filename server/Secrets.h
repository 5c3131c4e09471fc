#pragma once

#include "platform/Result.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Server {

// Random texts, hashes and boxes of the service, all on libsodium.

// Hex of `bytes` random bytes (a uid, a secret, a token).
std::string RandomHex(size_t bytes);
// Hex of the SHA-256 of text: how tokens are stored.
std::string Sha256Hex(std::string_view text);
// The first 8 hex digits of the SHA-256: how the request log shows a credential.
std::string Fingerprint(std::string_view text);
// Compares two texts in time that depends on neither content (both are hashed first).
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// Standard Base64 (with padding, no spaces); nullopt for anything else.
std::optional<std::string> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);

// Verifies an Ed25519 detached signature (64 bytes) over message with a 32-byte public key.
bool VerifyEd25519(std::string_view message, std::string_view signature, std::string_view publicKey);

// The server's key for sealing account secrets: 32 bytes kept in a file of mode 0600.
class ServerKey {
public:
    // Reads the key file, or makes it with a new random key when it does not exist. Fails when
    // the file is damaged or readable by others than its owner.
    static Platform::Result<ServerKey> LoadOrCreate(const std::filesystem::path& file);

    // Hex of nonce and box of the text; a fresh nonce each time.
    std::string Seal(std::string_view text) const;
    // The sealed text back; nullopt when the box is damaged or sealed under another key.
    std::optional<std::string> Open(std::string_view sealed) const;

private:
    std::array<unsigned char, 32> _key{};
};

}  // namespace Vorn::Server
