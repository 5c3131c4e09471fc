#pragma once

#include <cstddef>

namespace Vorn::Platform {

// The few operations of libsodium that the platform uses: random bytes, secret boxes
// (XSalsa20-Poly1305) and Ed25519 signatures. On the desktop they call the C library; in the
// browser its JavaScript build (the page loads it before the game starts). Sealed texts and
// signatures are the same bytes in both, so a value sealed by one opens in the other.
class Sodium {
public:
    static constexpr std::size_t SecretBoxKeyBytes = 32;
    static constexpr std::size_t SecretBoxNonceBytes = 24;
    static constexpr std::size_t SecretBoxMacBytes = 16;
    static constexpr std::size_t SignSeedBytes = 32;
    static constexpr std::size_t SignPublicKeyBytes = 32;
    static constexpr std::size_t SignSecretKeyBytes = 64;
    static constexpr std::size_t SignatureBytes = 64;

    // Initialises the library on the first call; later calls answer from that first result.
    // False (logged once) when the library cannot run, e.g. without a source of randomness.
    static bool Init();

    // The functions below need a successful Init() first.
    static void RandomBytes(void* out, std::size_t size);
    // Writes SecretBoxMacBytes + size bytes to out (which must not overlap plain).
    static bool SecretBoxSeal(unsigned char* out, const unsigned char* plain, std::size_t size, const unsigned char* nonce,
                              const unsigned char* key);
    // Writes boxSize - SecretBoxMacBytes bytes to out; false when the box does not open under the key.
    static bool SecretBoxOpen(unsigned char* out, const unsigned char* box, std::size_t boxSize,
                              const unsigned char* nonce, const unsigned char* key);
    static void SignKeyPair(unsigned char* publicKey, unsigned char* secretKey);
    static void SignSeedKeyPair(unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed);
    static void SignDetached(unsigned char* signature, const unsigned char* message, std::size_t size,
                             const unsigned char* secretKey);
    // Wipes memory that held a secret; not left out by the optimiser.
    static void MemZero(void* data, std::size_t size);
};

}  // namespace Vorn::Platform
