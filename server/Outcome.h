#pragma once

#include "server/Call.h"

#include <utility>

namespace Vorn::Server {

// What a request's work inside a storage transaction comes to: its answer, and whether the
// writes it made are kept.
struct Outcome {
    Reply reply;
    bool commit = false;

    // The writes are kept and the answer given once they are stored.
    static Outcome Commit(Reply reply) { return {std::move(reply), true}; }
    // Nothing of the work is kept: a read, or a refusal.
    static Outcome Discard(Reply reply) { return {std::move(reply), false}; }
};

}  // namespace Vorn::Server
