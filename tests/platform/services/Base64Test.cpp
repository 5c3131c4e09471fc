/*
 * Checks Base64Encode and Base64Decode against libsodium's standard, padded variant. Encoding must
 * give the same text and decoding must give the bytes back; malformed texts must be refused by
 * both decoders, so the list of refusals is itself checked against the reference.
 */
#include "platform/services/Base64.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

namespace {

using Vorn::Platform::Services::Base64Decode;
using Vorn::Platform::Services::Base64Encode;

// libsodium's strict decoder (no characters ignored, nothing after the text), as the reference.
std::optional<std::string> SodiumDecode(const std::string& text) {
    // Four characters carry three bytes, and the extra 3 covers an incomplete last group: 6
    // characters get 6 / 4 * 3 + 3 = 6 bytes of room.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // When given an end pointer, libsodium reports where it stopped and does not fail on text left
    // over, so the end has to be compared as well.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

TEST(Base64Test, EncodesAsLibsodiumAndReadsItsTextsBack) {
    // The result is 0 at the first call and 1 when the library is already set up; a negative one
    // is a failure.
    ASSERT_GE(sodium_init(), 0);
    std::string every;
    for (int i = 0; i < 256; ++i) every.push_back(static_cast<char>(i));
    // Lengths 1 to 4 go through the padding cases: "f" gives "Zg==", "fo" gives "Zm8=" and "foo"
    // needs none. Texts with zero bytes need their length stated, or they would end at the first
    // zero.
    for (const std::string& bytes : {std::string(), std::string("f"), std::string("fo"), std::string("foo"),
                                    std::string("foob"), std::string("\0\0\0", 3), std::string("\xFF\xFE", 2), every}) {
        // The length counts the closing zero byte, 5 for "foo", which is why one character is
        // dropped below.
        std::string reference(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(reference.data(), reference.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                          bytes.size(), sodium_base64_VARIANT_ORIGINAL);
        reference.pop_back();
        EXPECT_EQ(Base64Encode(bytes), reference);
        EXPECT_EQ(Base64Decode(reference), bytes);
    }
}

TEST(Base64Test, RefusesWhatLibsodiumRefuses) {
    ASSERT_GE(sodium_init(), 0);
    // Missing or extra padding, padding inside, characters outside the alphabet, blanks, the
    // URL-safe alphabet, and bits left over that are not zero.
    for (const std::string_view text : {"Zg", "Zg=", "Zg===", "Z===", "====", "Zm9v=", "Zg==Zg==", "Zm 9v", "Zm9v\n",
                                   "Zm-v", "Zm_v", "Zh==", "Zm9=", "Zm9vYg=", "*m9v"}) {
        SCOPED_TRACE(text);
        // In "Zh==" the h stands for the bits 100001. One byte uses the top two, and the 0001 left
        // over makes the text invalid.
        EXPECT_EQ(Base64Decode(text), std::nullopt);
        EXPECT_EQ(SodiumDecode(std::string(text)), std::nullopt) << "the reference agrees";
    }
}

}  // namespace
