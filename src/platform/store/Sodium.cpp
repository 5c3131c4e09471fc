#include "platform/store/Sodium.h"

#include "platform/log/Log.h"

#include <sodium.h>

namespace Vorn::Platform {

bool Sodium::Init() {
    static const bool ready = [] {
        // 0: initialised now, 1: already initialised by someone else; both are fine.
        if (sodium_init() >= 0) return true;
        Log::Error("libsodium could not be initialised; protected values cannot be read or written");
        return false;
    }();
    return ready;
}

}  // namespace Vorn::Platform
