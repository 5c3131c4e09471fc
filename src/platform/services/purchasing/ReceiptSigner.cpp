/*
 * Makes an Ed25519 key pair, either from a stored seed or at random, and signs text with it. Both
 * factories initialise libsodium before they touch a key, and as the default constructor is
 * private, callers get a signer only with its keys filled in.
 */
#include "platform/services/purchasing/ReceiptSigner.h"

#include "platform/services/Base64.h"
#include "platform/store/KeyFileKeyStorage.h"
#include "platform/store/Sodium.h"

#include <sodium.h>

namespace Vorn::Platform::Services {

// The seed goes to crypto_sign_seed_keypair as a bare pointer, so the key file must hold exactly
// as many bytes as it reads.
static_assert(crypto_sign_SEEDBYTES == KeyFileKeyStorage::KeySize);
// The header spells these sizes out for its arrays, as it does not include sodium.h.
static_assert(crypto_sign_PUBLICKEYBYTES == 32 && crypto_sign_SECRETKEYBYTES == 64);

Result<ReceiptSigner> ReceiptSigner::LoadOrCreate(const std::filesystem::path& path) {
    if (!Sodium::Init()) return Error{"libsodium cannot run"};
    // The seed file is a key file like the store's own: 32 random bytes, mode 0600.
    auto seed = KeyFileKeyStorage::LoadOrCreate(path);
    if (!seed) return Error{seed.ErrorMessage()};
    ReceiptSigner signer;
    signer.FromSeed((*seed)->Key().data());
    return signer;
}

Result<ReceiptSigner> ReceiptSigner::Generate() {
    if (!Sodium::Init()) return Error{"libsodium cannot run"};
    ReceiptSigner signer;
    crypto_sign_keypair(signer._publicKey.data(), signer._secretKey.data());
    return signer;
}

// Each copy wipes its own secret key; sodium_memzero is not optimised away as a plain memset could
// be.
ReceiptSigner::~ReceiptSigner() { sodium_memzero(_secretKey.data(), _secretKey.size()); }

void ReceiptSigner::FromSeed(const unsigned char* seed) {
    crypto_sign_seed_keypair(_publicKey.data(), _secretKey.data(), seed);
}

std::string ReceiptSigner::Sign(std::string_view text) const {
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         _secretKey.data());
    return Base64Encode({reinterpret_cast<const char*>(signature.data()), signature.size()});
}

std::string ReceiptSigner::PublicKeyBase64() const {
    return Base64Encode({reinterpret_cast<const char*>(_publicKey.data()), _publicKey.size()});
}

}  // namespace Vorn::Platform::Services
