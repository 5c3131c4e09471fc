/*
 * Wraps libsodium for the server's random texts, hashes, Base64, signature checks and sealed
 * secrets, and keeps the sealing key in a private file. Binary results leave as lowercase hex or
 * Base64 text, and input that does not decode completely comes back as nullopt. ServerKey is
 * obtained through LoadOrCreate, after which Seal and Open are inverses as long as the same key
 * file is used.
 */
#include "server/Secrets.h"

#include "server/storage/PrivateFiles.h"

#include "platform/store/Sodium.h"

#include <fmt/format.h>
#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace Vorn::Server {

namespace {

// sodium_bin2hex writes two digits per byte and a closing NUL, so the buffer is one longer and the
// NUL is popped: 2 bytes need 5 characters and give 4.
std::string ToHex(const unsigned char* data, size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
    // libsodium must not be handed the null buffers of empty texts.
    if (hex.empty()) return std::vector<unsigned char>{};
    std::vector<unsigned char> raw(hex.size() / 2);
    size_t size = 0;
    const char* end = nullptr;
    // Given `end`, sodium_hex2bin stops at the first character that is no hex digit and may still
    // succeed; comparing `end` with the end of the text refuses such a partial decode.
    if (sodium_hex2bin(raw.data(), raw.size(), hex.data(), hex.size(), nullptr, &size, &end) != 0 ||
        end != hex.data() + hex.size()) {
        return std::nullopt;
    }
    raw.resize(size);
    return raw;
}

}  // namespace

// The text is twice as long as `bytes`: RandomHex(8) gives 16 digits. libsodium is initialised
// before its generator is used.
std::string RandomHex(size_t bytes) {
    Platform::Sodium::Init();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    return ToHex(raw.data(), raw.size());
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return ToHex(digest, sizeof digest);
}

std::string Fingerprint(std::string_view text) { return Sha256Hex(text).substr(0, 8); }

// sodium_memcmp needs buffers of one length; the two 32-byte digests provide that even when the
// texts differ in length.
bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    unsigned char da[crypto_hash_sha256_BYTES];
    unsigned char db[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(da, reinterpret_cast<const unsigned char*>(a.data()), a.size());
    crypto_hash_sha256(db, reinterpret_cast<const unsigned char*>(b.data()), b.size());
    return sodium_memcmp(da, db, sizeof da) == 0;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    // Four characters carry three bytes; the extra 3 leave room for an incomplete last group and
    // keep the buffer from being empty. 44 characters get 36 bytes, cut to the decoded size below.
    std::string raw(text.size() / 4 * 3 + 3, '\0');
    size_t size = 0;
    const char* end = nullptr;
    // With no characters to ignore, a space or line break ends the decoding early, and the check
    // of `end` then refuses the text.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), text.data(), text.size(), nullptr,
                          &size, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size()) {
        return std::nullopt;
    }
    raw.resize(size);
    return raw;
}

std::string EncodeBase64(std::string_view bytes) {
    // The encoded length macro counts the terminating NUL as well.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
}

bool VerifyEd25519(std::string_view message, std::string_view signature, std::string_view publicKey) {
    // libsodium takes no lengths for the signature and key and reads 64 and 32 bytes regardless,
    // so other sizes must be turned away first. An empty key therefore verifies nothing.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       reinterpret_cast<const unsigned char*>(publicKey.data())) == 0;
}

Platform::Result<ServerKey> ServerKey::LoadOrCreate(const std::filesystem::path& file) {
    using Answer = Platform::Result<ServerKey>;
    if (!Platform::Sodium::Init()) return Answer::Failure("libsodium could not start");
    const std::string shown = file.string();
    ServerKey key;
    // O_NOFOLLOW makes a symbolic link at the key's path an error. Only a missing file leads to
    // creation; any other failure to open is reported further down, so an unreadable key is not
    // replaced.
    int fd = ::open(shown.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        // Written whole to a file of its own, then linked into place: a process that starts at
        // the same moment either wins the link or reads the key the other one linked.
        if (file.has_parent_path()) {
            if (auto made = Storage::MakePrivateFolder(file.parent_path()); !made) return Answer::Failure(made.ErrorMessage());
        }
        const std::string temporary = shown + "." + RandomHex(8) + ".new";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return Answer::Failure(fmt::format("Could not create server key file {0}", shown));
        randombytes_buf(key._key.data(), key._key.size());
        // A short write counts as failure, and the bytes are synced before the file gets its final
        // name, so that name does not appear on a half-written key.
        const bool written = ::write(fd, key._key.data(), key._key.size()) == static_cast<ssize_t>(key._key.size()) &&
                             ::fsync(fd) == 0;
        ::close(fd);
        // link() fails with EEXIST when the name is taken, where a rename would overwrite the key
        // another process may already be sealing with.
        const bool linked = written && ::link(temporary.c_str(), shown.c_str()) == 0;
        // Saved at once, because close or unlink may change errno.
        const int linkError = errno;
        ::unlink(temporary.c_str());
        if (linked) return key;
        if (!written || linkError != EEXIST) {
            return Answer::Failure(fmt::format("Could not write server key file {0}", shown));
        }
        // Another process linked its key first; that one is read and the key generated here is
        // dropped.
        fd = ::open(shown.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) return Answer::Failure(fmt::format("Could not read server key file {0}", shown));
    struct stat info {};
    // Any permission bit for group or others refuses the file: 0640 fails, 0600 and 0400 pass. The
    // check uses the open descriptor, so it concerns the very file that is read.
    if (::fstat(fd, &info) != 0 || (info.st_mode & 077) != 0) {
        ::close(fd);
        return Answer::Failure(
            fmt::format("Server key file {0} must be readable by its owner alone (mode 0600)", shown));
    }
    // One byte more than the key, so that a file that is too long shows up as 33 bytes read
    // instead of passing as 32.
    unsigned char buffer[33];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (got != static_cast<ssize_t>(key._key.size())) {
        return Answer::Failure(fmt::format("Server key file {0} is damaged: it must hold 32 bytes", shown));
    }
    std::copy(buffer, buffer + key._key.size(), key._key.begin());
    return key;
}

std::string ServerKey::Seal(std::string_view text) const {
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the ciphertext, as long as the
    // text. A 10-character text becomes 50 bytes, or 100 hex digits.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()),
                          text.size(), sealed.data(), _key.data());
    return ToHex(sealed.data(), sealed.size());
}

std::optional<std::string> ServerKey::Open(std::string_view sealed) const {
    auto raw = FromHex(sealed);
    // Checked before the subtraction below, which would wrap around for shorter input. Exactly 40
    // bytes is valid and opens to an empty text.
    if (!raw || raw->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    std::string text(raw->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(text.data()), raw->data() + crypto_secretbox_NONCEBYTES,
                                   raw->size() - crypto_secretbox_NONCEBYTES, raw->data(), _key.data()) != 0) {
        return std::nullopt;
    }
    return text;
}

}  // namespace Vorn::Server
