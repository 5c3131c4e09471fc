#pragma once

#include "server/Call.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>

namespace Vorn::Server {

// A stand-in of the tracking endpoint for tests: keeps the documents posted to "test/tracking"
// (the newest MaxDocuments) so that a test can read what a client sent. Served with the test
// controls only.
class TrackingCapture {
public:
    static constexpr std::size_t MaxDocuments = 10000;
    static constexpr std::size_t MaxDocumentBytes = 64 * 1024;

    // POST test/tracking: one document, a JSON object.
    Reply Add(const Call& call);
    // GET test/tracking: {"documents": [...]}, oldest first.
    Reply List(const Call& call) const;
    // DELETE test/tracking.
    Reply Clear(const Call& call);

private:
    mutable std::mutex _mutex;
    std::deque<std::string> _documents;
};

}  // namespace Vorn::Server
