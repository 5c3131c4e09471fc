#pragma once

#include <cstddef>
#include <string_view>

namespace Vorn::Platform {

// Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
class Utf8 {
public:
    // The length of the well-formed sequence at the start of text, or 0 when it starts with a
    // broken one (or text is empty).
    static std::size_t SequenceLength(std::string_view text);
    // Whether all of text is well-formed.
    static bool IsValid(std::string_view text);
};

}  // namespace Vorn::Platform
