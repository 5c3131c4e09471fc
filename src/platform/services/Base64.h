#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Platform::Services {

// Standard Base64 (RFC 4648 alphabet, with padding) of bytes.
std::string Base64Encode(std::string_view bytes);
// The bytes of standard Base64 text; none when the text is not exactly that.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Vorn::Platform::Services
