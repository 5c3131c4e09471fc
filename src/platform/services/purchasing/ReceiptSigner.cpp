/*
 * Turns a seed, kept in a key file or drawn afresh, into an Ed25519 key pair and signs texts with
 * it. Both factories start libsodium before they make a key, and return an Error in place of a
 * signer when that fails. Signature and public key leave as Base64 text.
 */
#include "platform/services/purchasing/ReceiptSigner.h"

#include "platform/services/Base64.h"
#include "platform/store/KeyFileKeyStorage.h"
#include "platform/store/Sodium.h"

namespace Vorn::Platform::Services {

// FromSeed gets a bare pointer without a length, so the key file's key must be exactly as long as
// the seed that libsodium reads from it.
static_assert(Sodium::SignSeedBytes == KeyFileKeyStorage::KeySize);
static_assert(Sodium::SignPublicKeyBytes == 32 && Sodium::SignSecretKeyBytes == 64);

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
    Sodium::SignKeyPair(signer._publicKey.data(), signer._secretKey.data());
    return signer;
}

// A copy has its own array with the secret key, so each one wipes its own when it dies.
ReceiptSigner::~ReceiptSigner() { Sodium::MemZero(_secretKey.data(), _secretKey.size()); }

void ReceiptSigner::FromSeed(const unsigned char* seed) {
    Sodium::SignSeedKeyPair(_publicKey.data(), _secretKey.data(), seed);
}

std::string ReceiptSigner::Sign(std::string_view text) const {
    std::array<unsigned char, Sodium::SignatureBytes> signature{};
    Sodium::SignDetached(signature.data(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         _secretKey.data());
    return Base64Encode({reinterpret_cast<const char*>(signature.data()), signature.size()});
}

std::string ReceiptSigner::PublicKeyBase64() const {
    return Base64Encode({reinterpret_cast<const char*>(_publicKey.data()), _publicKey.size()});
}

}  // namespace Vorn::Platform::Services
