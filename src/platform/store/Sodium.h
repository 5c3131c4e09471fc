#pragma once

namespace Vorn::Platform {

// The start of libsodium, which its random numbers and boxes need first.
class Sodium {
public:
    // Initialises the library on the first call; later calls answer from that first result.
    // False (logged once) when the library cannot run, e.g. without a source of randomness.
    static bool Init();
};

}  // namespace Vorn::Platform
