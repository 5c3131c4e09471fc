/*
 * Forwards to libsodium and turns its result codes, where 0 means success, into bools. Keys,
 * nonces, seeds and signatures arrive as bare pointers without a length, so callers must size
 * those buffers by the constants of the class. Init has to succeed before the other functions are
 * used.
 */
#include "platform/store/Sodium.h"

#include "platform/log/Log.h"

#include <sodium.h>

namespace Vorn::Platform {

// The header states these sizes as its own numbers, so callers need not include sodium.h; the
// checks here tie them to the library's.
static_assert(Sodium::SecretBoxKeyBytes == crypto_secretbox_KEYBYTES);
static_assert(Sodium::SecretBoxNonceBytes == crypto_secretbox_NONCEBYTES);
static_assert(Sodium::SecretBoxMacBytes == crypto_secretbox_MACBYTES);
static_assert(Sodium::SignSeedBytes == crypto_sign_SEEDBYTES);
static_assert(Sodium::SignPublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
static_assert(Sodium::SignSecretKeyBytes == crypto_sign_SECRETKEYBYTES);
static_assert(Sodium::SignatureBytes == crypto_sign_BYTES);

bool Sodium::Init() {
    static const bool ready = [] {
        // 0: initialised now, 1: already initialised by someone else; both are fine.
        if (sodium_init() >= 0) return true;
        Log::Error("libsodium could not be initialised; protected values cannot be read or written");
        return false;
    }();
    return ready;
}

void Sodium::RandomBytes(void* out, std::size_t size) { randombytes_buf(out, size); }

bool Sodium::SecretBoxSeal(unsigned char* out, const unsigned char* plain, std::size_t size, const unsigned char* nonce,
                           const unsigned char* key) {
    // The tag comes first in out, then the encrypted text: 5 plain bytes give 21.
    return crypto_secretbox_easy(out, plain, size, nonce, key) == 0;
}

bool Sodium::SecretBoxOpen(unsigned char* out, const unsigned char* box, std::size_t boxSize, const unsigned char* nonce,
                           const unsigned char* key) {
    // A box shorter than its tag is turned away before the call; one of exactly 16 bytes holds an
    // empty text.
    return boxSize >= SecretBoxMacBytes && crypto_secretbox_open_easy(out, box, boxSize, nonce, key) == 0;
}

void Sodium::SignKeyPair(unsigned char* publicKey, unsigned char* secretKey) { crypto_sign_keypair(publicKey, secretKey); }

void Sodium::SignSeedKeyPair(unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed) {
    // The pair follows from the seed alone, so the same seed gives the same keys again.
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
}

void Sodium::SignDetached(unsigned char* signature, const unsigned char* message, std::size_t size,
                          const unsigned char* secretKey) {
    // The null stands for the optional length output, not needed because a signature has a fixed
    // size.
    crypto_sign_detached(signature, nullptr, message, size, secretKey);
}

void Sodium::MemZero(void* data, std::size_t size) { sodium_memzero(data, size); }

}  // namespace Vorn::Platform
