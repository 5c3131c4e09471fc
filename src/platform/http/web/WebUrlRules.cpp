#include "platform/http/UrlRules.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// The scheme (without its colon) and the host of a URL, as "scheme\nhost"; null when the browser
// cannot parse it.
EM_JS(char*, vorn_parse_url, (const char* url, size_t size), {
    let parsed;
    try {
        parsed = new URL(UTF8ToString(url, size));
    } catch (e) {
        return 0;
    }
    const text = parsed.protocol.replace(/:$/, "") + String.fromCharCode(10) + parsed.hostname;
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});

}  // namespace

namespace Vorn::Platform::Http {

// Parsed by the browser, the parser of the client that sends it.
Status UrlRules::CheckUrl(std::string_view url) {
    char* parts = vorn_parse_url(url.data(), url.size());
    if (!parts) return Status::Failure("malformed URL");
    const std::string text(parts);
    std::free(parts);
    const auto split = text.find('\n');
    if (split == 0) return Status::Failure("URL without scheme");
    return CheckParts(std::string_view(text).substr(0, split), std::string_view(text).substr(split + 1));
}

}  // namespace Vorn::Platform::Http
