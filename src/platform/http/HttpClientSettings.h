#pragma once

#include <cstddef>
#include <string>

namespace Vorn::Platform::Http {

// Limits and trust of the HTTP client. The defaults are what the game ships with.
struct HttpClientSettings {
    // libcurl waits forever by default; a hung request would stall every caller that sends its
    // requests one after another (the inbox poll).
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // Answers beyond this many bytes fail: no backend answer of the game comes near it.
    std::size_t maxResponseBytes = 1024 * 1024;
    // A PEM file of certificate authorities trusted beside the system's; empty: the system's only.
    std::string extraCaFile;
};

}  // namespace Vorn::Platform::Http
