// The Sodium operations in the browser: libsodium's JavaScript build ("sodium" on the page, made
// ready by the page before the module starts). Bytes cross through the module's memory.
#include "platform/store/Sodium.h"

#include "platform/log/Log.h"

#include <emscripten.h>

namespace {

// typeof gives "undefined" for a name that was never declared instead of throwing, so a page
// without the library yields 0.
EM_JS(int, vorn_sodium_ready, (), {
    return (typeof sodium === "object" && sodium !== null && typeof sodium.crypto_secretbox_easy === "function") ? 1 : 0;
});

EM_JS(void, vorn_sodium_random, (void* out, size_t size), {
    HEAPU8.set(sodium.randombytes_buf(size), out);
});

// Seals (open 0) or opens (open 1) a secret box; 0 when libsodium refuses (a box that fails its
// check throws).
EM_JS(int, vorn_sodium_secretbox, (int open, unsigned char* out, const unsigned char* input, size_t size,
                                   const unsigned char* nonce, const unsigned char* key), {
    try {
        const run = open ? sodium.crypto_secretbox_open_easy : sodium.crypto_secretbox_easy;
        // The slices are copies, so out may overlap the input. Sealing writes 16 bytes more than
        // it reads and opening 16 fewer: 10 plain bytes make a box of 26, and out must have room
        // for that. When the library throws, set is not reached and out keeps its old bytes.
        HEAPU8.set(run(HEAPU8.slice(input, input + size), HEAPU8.slice(nonce, nonce + 24), HEAPU8.slice(key, key + 32)), out);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Writes 32 bytes to publicKey and 64 to secretKey, the same 64 that signing reads back. The same
// seed gives the same pair.
EM_JS(void, vorn_sodium_sign_seed_keypair, (unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed), {
    const pair = sodium.crypto_sign_seed_keypair(HEAPU8.slice(seed, seed + 32));
    HEAPU8.set(pair.publicKey, publicKey);
    HEAPU8.set(pair.privateKey, secretKey);
});

// Writes the 64-byte signature alone; the message is not copied into the output.
EM_JS(void, vorn_sodium_sign, (unsigned char* signature, const unsigned char* message, size_t size,
                               const unsigned char* secretKey), {
    HEAPU8.set(sodium.crypto_sign_detached(HEAPU8.slice(message, message + size), HEAPU8.slice(secretKey, secretKey + 64)),
               signature);
});

}  // namespace

namespace Vorn::Platform {

bool Sodium::Init() {
    // The static runs the check once and keeps its answer, so a missing library is logged a single
    // time and a later call does not look again. The random and signing functions do no check of
    // their own and rely on a true result here.
    static const bool ready = [] {
        if (vorn_sodium_ready()) return true;
        Log::Error("libsodium's JavaScript build is not on the page; protected values cannot be read or written");
        return false;
    }();
    return ready;
}

void Sodium::RandomBytes(void* out, std::size_t size) { vorn_sodium_random(out, size); }

bool Sodium::SecretBoxSeal(unsigned char* out, const unsigned char* plain, std::size_t size, const unsigned char* nonce,
                           const unsigned char* key) {
    return vorn_sodium_secretbox(0, out, plain, size, nonce, key) != 0;
}

bool Sodium::SecretBoxOpen(unsigned char* out, const unsigned char* box, std::size_t boxSize, const unsigned char* nonce,
                           const unsigned char* key) {
    // The length test comes first, so a box too short to hold its authentication tag is refused
    // without entering JavaScript.
    return boxSize >= SecretBoxMacBytes && vorn_sodium_secretbox(1, out, box, boxSize, nonce, key) != 0;
}

void Sodium::SignKeyPair(unsigned char* publicKey, unsigned char* secretKey) {
    unsigned char seed[SignSeedBytes];
    RandomBytes(seed, sizeof seed);
    SignSeedKeyPair(publicKey, secretKey, seed);
    // The seed alone is enough to rebuild the secret key, so the stack copy is wiped, and only
    // after the pair has been derived from it.
    MemZero(seed, sizeof seed);
}

void Sodium::SignSeedKeyPair(unsigned char* publicKey, unsigned char* secretKey, const unsigned char* seed) {
    vorn_sodium_sign_seed_keypair(publicKey, secretKey, seed);
}

void Sodium::SignDetached(unsigned char* signature, const unsigned char* message, std::size_t size,
                          const unsigned char* secretKey) {
    vorn_sodium_sign(signature, message, size, secretKey);
}

void Sodium::MemZero(void* data, std::size_t size) {
    // Through a volatile pointer, so that the stores are not dropped as dead.
    volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

}  // namespace Vorn::Platform
