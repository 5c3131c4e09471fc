#pragma once

// The HTTP client of the platform the game is built for: libcurl on the desktop, the browser's
// fetch in the page. Both keep the same rules; the installers bind this one.
#ifdef __EMSCRIPTEN__
#include "platform/http/web/FetchHttpClient.h"
namespace Vorn::Platform::Http {
using PlatformHttpClient = Web::FetchHttpClient;
}
#else
#include "platform/http/CurlHttpClient.h"
namespace Vorn::Platform::Http {
using PlatformHttpClient = CurlHttpClient;
}
#endif
