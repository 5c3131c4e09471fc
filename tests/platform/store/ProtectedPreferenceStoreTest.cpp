/*
 * Tests a store that wraps another one and encrypts the values of chosen keys before passing them
 * on, while other keys go through unchanged. The tests write through the wrapper and look into the
 * inner store to see what was really kept, or put altered text there and read it back through the
 * wrapper. Sealed text is a prefix followed by base64 of a nonce, a tag and the encrypted name and
 * value. A value that cannot be opened reads as absent, with a warning.
 */
#include "platform/store/ProtectedPreferenceStore.h"

#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::MemoryPreferenceStore;
using Vorn::Platform::ProtectedPreferenceStore;
using Entries = std::vector<std::pair<std::string, std::string>>;
using Key = std::array<unsigned char, ProtectedPreferenceStore::KeySize>;

// Gives a repeatable key: seed 1 yields 1, 8, 15 and so on, wrapping at 256. Two different seeds
// differ in every byte.
Key MakeKey(unsigned char seed) {
    Key key;
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<unsigned char>(seed + 7 * i);
    return key;
}

// The bytes behind the "sbx1:" prefix, or empty when they are not base64.
std::string DecodeStored(const std::string& stored) {
    const std::string encoded = stored.substr(ProtectedPreferenceStore::Prefix.size());
    // Base64 turns four characters into three bytes, so the encoded length is room enough for the
    // result.
    std::string raw(encoded.size(), '\0');
    size_t size = 0;
    // With no ignore list and no end pointer, no character is skipped and the whole text has to
    // parse; trailing characters make the call fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), encoded.data(), encoded.size(),
                          nullptr, &size, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
        return {};
    }
    raw.resize(size);
    return raw;
}

constexpr const char* Secret = "0123456789abcdef-the-account-secret";

class ProtectedPreferenceStoreTest : public ::testing::Test {
protected:
    MemoryPreferenceStore inner;
    Key key = MakeKey(1);
    // Built from inner and key, so both have to be declared above it.
    ProtectedPreferenceStore store{inner, {"login.secret", "fbtoken"}, key};
};

TEST_F(ProtectedPreferenceStoreTest, ProtectedValuesReadBackUnchanged) {
    for (const std::string& value : {std::string(Secret), std::string(), std::string("with\0nul", 8),
                                    std::string(5000, 's'), std::string("\xF0\x9F\x94\x91")}) {
        ASSERT_TRUE(store.Set("login.secret", value));
        EXPECT_TRUE(store.Has("login.secret"));
        EXPECT_EQ(store.Get("login.secret"), value);
    }
    EXPECT_FALSE(store.Has("fbtoken"));
    EXPECT_EQ(store.Get("fbtoken"), std::nullopt);
}

TEST_F(ProtectedPreferenceStoreTest, UnderlyingStoreHoldsOnlyASealedText) {
    ASSERT_TRUE(store.Set("login.secret", Secret));
    const std::string stored = inner.Get("login.secret").value();

    ASSERT_TRUE(stored.starts_with("sbx1:"));
    EXPECT_EQ(stored.find(Secret), std::string::npos);
    const std::string raw = DecodeStored(stored);
    // The size expected below comes to 24 + 16 + 12 + 1 + 35 = 88 bytes.
    ASSERT_FALSE(raw.empty());
    // nonce, authentication tag, and the sealed name and value: nothing of the value in the clear.
    EXPECT_EQ(raw.size(), crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                              std::string("login.secret").size() + 1 + std::string(Secret).size());
    EXPECT_EQ(raw.find(Secret), std::string::npos);
    EXPECT_EQ(raw.find("0123456789"), std::string::npos);

    // Without the key the text opens to nothing.
    LogCapture capture;
    // A second wrapper over the same inner store, with a different key for the same name.
    ProtectedPreferenceStore otherKey(inner, {"login.secret"}, MakeKey(2));
    EXPECT_EQ(otherKey.Get("login.secret"), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Protected value of login.secret cannot be read; it is treated as absent"), 1);
}

TEST_F(ProtectedPreferenceStoreTest, EveryWriteUsesAFreshNonce) {
    ASSERT_TRUE(store.Set("fbtoken", Secret));
    const std::string first = inner.Get("fbtoken").value();
    ASSERT_TRUE(store.Set("fbtoken", Secret));
    const std::string second = inner.Get("fbtoken").value();

    EXPECT_NE(first, second);
    // The nonce is the first 24 bytes of the decoded text. Repeating one under the same key would
    // reveal how two values relate.
    EXPECT_NE(DecodeStored(first).substr(0, crypto_secretbox_NONCEBYTES),
              DecodeStored(second).substr(0, crypto_secretbox_NONCEBYTES));
    EXPECT_EQ(store.Get("fbtoken"), Secret);
}

TEST_F(ProtectedPreferenceStoreTest, DamagedTextReadsAbsentWithAWarningAndStaysUntouched) {
    ASSERT_TRUE(store.Set("login.secret", Secret));
    const std::string good = inner.Get("login.secret").value();
    std::string flipped = good;
    // The sealed text is 5 + 120 characters long, so index 62 lies inside the base64. A or B keeps
    // it valid base64, so this damage gets past decoding and must be caught by authentication.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';

    struct Damage {
        const char* name;
        std::string stored;
    };
    // Taking 32 characters after the prefix gives 24 bytes, just the nonce. Cutting 8 characters
    // leaves 112, still whole groups of four, so that text decodes and must fail later.
    const std::vector<Damage> damages = {
        {"one character changed", flipped},
        {"cut short", good.substr(0, good.size() - 8)},
        {"only the nonce", "sbx1:" + good.substr(5, 32)},
        {"no prefix", good.substr(5)},
        {"another version", "sbx2:" + good.substr(5)},
        {"not base64", "sbx1:@@@@not base64@@@@"},
        {"base64 with text after it", good + " trailing"},
        {"plain text", Secret},
        {"empty", ""},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(inner.Set("login.secret", damage.stored));
        LogCapture capture;

        EXPECT_EQ(store.Get("login.secret"), std::nullopt);
        // Has and Dump do not depend on the value being readable: the key still counts as present
        // although Get finds nothing, and neither adds a warning to the one from Get.
        EXPECT_TRUE(store.Has("login.secret"));
        EXPECT_EQ(store.Dump(), (Entries{{"login.secret", "<protected>"}}));

        EXPECT_EQ(capture.Count(LogLevel::Warning, "Protected value of login.secret cannot be read; it is treated as absent"), 1);
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_FALSE(capture.Contains(Secret));
        EXPECT_EQ(inner.Get("login.secret"), damage.stored);
    }
}

TEST_F(ProtectedPreferenceStoreTest, ASealedTextOpensOnlyUnderItsOwnKeyName) {
    ASSERT_TRUE(store.Set("login.secret", Secret));
    // Both names are protected under the same key, so nothing but the name sealed with the value
    // can give the copy away.
    ASSERT_TRUE(inner.Set("fbtoken", inner.Get("login.secret").value()));
    LogCapture capture;
    EXPECT_EQ(store.Get("fbtoken"), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Protected value of fbtoken cannot be read; it is treated as absent"), 1);
    EXPECT_EQ(store.Get("login.secret"), Secret);
}

TEST_F(ProtectedPreferenceStoreTest, OtherKeysPassThroughAsTheyAre) {
    ASSERT_TRUE(store.Set("login.usr", R"({"v":"player-1"})"));
    ASSERT_TRUE(store.Set("login.secret", Secret));
    ASSERT_TRUE(store.Set("coins", R"({"v":150000})"));

    EXPECT_EQ(inner.Get("login.usr"), R"({"v":"player-1"})");
    EXPECT_EQ(store.Get("coins"), R"({"v":150000})");
    EXPECT_TRUE(store.IsProtected("login.secret"));
    EXPECT_FALSE(store.IsProtected("login.usr"));
    EXPECT_EQ(store.Dump(), (Entries{{"coins", R"({"v":150000})"},
                                     {"login.secret", "<protected>"},
                                     {"login.usr", R"({"v":"player-1"})"}}));
}

TEST_F(ProtectedPreferenceStoreTest, PlainValueNeverReachesTheLog) {
    // Started before the first write so that it covers writing, reading, dumping and the failed
    // write alike.
    LogCapture capture;
    ASSERT_TRUE(store.Set("fbtoken", Secret));
    EXPECT_EQ(store.Get("fbtoken"), Secret);
    (void)store.Dump();

    inner.SetFailWrites(true);
    EXPECT_FALSE(store.Set("fbtoken", "another-secret-value"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Could not write preference fbtoken: writes are disabled"), 1);
    // The failed write leaves the earlier sealed value in place.
    EXPECT_EQ(store.Get("fbtoken"), Secret);

    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find(Secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("another-secret-value"), std::string::npos) << line.text;
        // Sealed text is kept out of the log as well.
        EXPECT_EQ(line.text.find("sbx1:"), std::string::npos) << line.text;
    }
}

}  // namespace
