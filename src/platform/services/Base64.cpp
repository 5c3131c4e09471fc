/*
 * Converts between bytes and padded Base64 text through libsodium. Both directions call
 * Sodium::Init first, write into a string sized up front and then cut it to the real length.
 */
#include "platform/services/Base64.h"

#include "platform/store/Sodium.h"

#include <sodium.h>

namespace Vorn::Platform::Services {

std::string Base64Encode(std::string_view bytes) {
    Sodium::Init();
    const size_t length = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(length, '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(length - 1);  // the encoder writes a terminating zero
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    Sodium::Init();
    // Four characters carry three bytes; the extra 3 leaves room for an incomplete last group,
    // which the decoder judges.
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder stops at a foreign character and still returns 0, so end
    // must be compared too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace Vorn::Platform::Services
