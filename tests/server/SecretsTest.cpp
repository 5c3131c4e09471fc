/*
 * Checks the building blocks for secrets: encoding, hashing, random values, the server key that
 * seals texts, and signature checks. The key tests work on files in a temporary folder and cover
 * reloading, damaged input, several starters at once and file permissions. Bad input is expected
 * to come back as an empty result, false or an error with a message.
 */
#include "platform/store/TempFolder.h"
#include "server/Secrets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

namespace Vorn::Server {
namespace {

using Testing::TempFolder;

TEST(SecretsTest, Base64IsStrictStandardBase64) {
    EXPECT_EQ(EncodeBase64("any carnal pleas"), "YW55IGNhcm5hbCBwbGVhcw==");
    EXPECT_EQ(DecodeBase64("YW55IGNhcm5hbCBwbGVhcw=="), "any carnal pleas");
    EXPECT_EQ(DecodeBase64(""), "");
    // In turn: padding left out, a space inside, a character from the URL variant of the alphabet,
    // text after the padding, and characters outside the alphabet.
    for (const char* bad : {"YW55IGNhcm5hbCBwbGVhcw", "YW55 IGNh", "YW55-IGN", "YW55IGNhcm5hbCBwbGVhcw==x", "***"}) {
        EXPECT_EQ(DecodeBase64(bad), std::nullopt) << bad;
    }
}

TEST(SecretsTest, HashesAndFingerprints) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The fingerprint is the first eight hex digits of the SHA-256 hash above, enough to compare
    // entries without showing the value.
    EXPECT_EQ(Fingerprint("abc"), "ba7816bf");
    EXPECT_TRUE(ConstantTimeEquals("same", "same"));
    EXPECT_FALSE(ConstantTimeEquals("same", "Same"));
    EXPECT_FALSE(ConstantTimeEquals("same", "same "));
    // The argument counts bytes, and each byte takes two hex digits.
    EXPECT_EQ(RandomHex(32).size(), 64u);
    EXPECT_NE(RandomHex(32), RandomHex(32));
}

TEST(SecretsTest, ServerKeySealsForItselfOnly) {
    TempFolder folder;
    auto key = ServerKey::LoadOrCreate(folder / "server.key");
    ASSERT_TRUE(key.Ok()) << key.ErrorMessage();
    const std::string sealed = key->Seal("the secret");
    EXPECT_EQ(sealed.find("the secret"), std::string::npos);
    EXPECT_NE(sealed, key->Seal("the secret"));  // a fresh nonce each time
    EXPECT_EQ(key->Open(sealed), "the secret");

    // Loading the same path again must give the stored key rather than a new one, or texts sealed
    // before a restart could no longer be opened.
    auto again = ServerKey::LoadOrCreate(folder / "server.key");
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again->Open(sealed), "the secret");
    auto other = ServerKey::LoadOrCreate(folder / "other.key");
    ASSERT_TRUE(other.Ok());
    EXPECT_EQ(other->Open(sealed), std::nullopt);

    std::string damaged = sealed;
    // Swaps the last character for a different one in every case: 0 becomes 1, and anything else
    // becomes 0. One changed character must be enough for Open to refuse.
    damaged[damaged.size() - 1] = damaged.back() == '0' ? '1' : '0';
    for (const std::string& bad : {damaged, std::string("zz"), std::string(), sealed.substr(0, 20)}) {
        EXPECT_EQ(key->Open(bad), std::nullopt) << bad;
    }
}

TEST(SecretsTest, ProcessesStartingTogetherShareOneKey) {
    TempFolder folder;
    std::vector<std::thread> starters;
    // Sized before the threads start, so each writes to a slot of its own without a lock and the
    // vector never moves.
    std::vector<std::string> seals(8);
    for (size_t i = 0; i < seals.size(); ++i) {
        starters.emplace_back([&, i] {
            auto key = ServerKey::LoadOrCreate(folder / "server.key");
            // A failed load leaves the slot empty, which the check after the joins then reports.
            if (key.Ok()) seals[i] = key->Seal("x");
        });
    }
    for (auto& starter : starters) starter.join();
    auto key = ServerKey::LoadOrCreate(folder / "server.key");
    ASSERT_TRUE(key.Ok());
    // Each text must open with the key now on disk. A thread that had gone on with a key of its
    // own, later overwritten, would fail here.
    for (const auto& seal : seals) EXPECT_EQ(key->Open(seal), "x");
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
    // Only the key file may remain, so a temporary file left over from the race would be noticed.
    EXPECT_EQ(files, 1u);
}

TEST(SecretsTest, KeyFilesAreMadePrivateAndCheckedWhenRead) {
    TempFolder folder;
    // The folder sub does not exist yet, so creating the key has to create it as well.
    ASSERT_TRUE(ServerKey::LoadOrCreate(folder / "sub" / "server.key").Ok());
    struct stat info {};
    ASSERT_EQ(::stat((folder / "sub" / "server.key").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Three bytes with the right permissions, so the length is what gets refused.
    TempFolder::Write(folder / "short.key", "123");
    ::chmod((folder / "short.key").c_str(), 0600);
    EXPECT_FALSE(ServerKey::LoadOrCreate(folder / "short.key").Ok());
    // Here mode 0640 lets the group read the file. The message must name the mode that is wanted,
    // so the operator can correct it.
    TempFolder::Write(folder / "open.key", std::string(32, 'k'));
    ::chmod((folder / "open.key").c_str(), 0640);
    auto open = ServerKey::LoadOrCreate(folder / "open.key");
    ASSERT_FALSE(open.Ok());
    EXPECT_NE(open.ErrorMessage().find("0600"), std::string::npos);
}

TEST(SecretsTest, Ed25519SignaturesAreChecked) {
    // Without keys of the right sizes nothing verifies.
    EXPECT_FALSE(VerifyEd25519("m", std::string(64, 's'), std::string(31, 'k')));
    EXPECT_FALSE(VerifyEd25519("m", std::string(63, 's'), std::string(32, 'k')));
    EXPECT_FALSE(VerifyEd25519("m", std::string(64, 's'), std::string(32, 'k')));
}

}  // namespace
}  // namespace Vorn::Server
