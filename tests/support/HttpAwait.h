#pragma once

#include "platform/http/CurlHttpClient.h"

#include <chrono>

namespace Vorn::Testing {

// Pumps the client, as frames would, until the promise settles or the deadline passes; between
// pumps it waits for network activity, so a test does not spin. True when settled.
template <typename P>
bool PumpUntilSettled(Platform::Http::CurlHttpClient& client, const P& promise,
                      std::chrono::milliseconds deadline = std::chrono::seconds(20)) {
    auto end = std::chrono::steady_clock::now() + deadline;
    while (promise.IsPending() && std::chrono::steady_clock::now() < end) {
        client.WaitForActivity(10);
        client.Pump();
    }
    return !promise.IsPending();
}

}  // namespace Vorn::Testing
