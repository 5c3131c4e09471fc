#pragma once

#include "platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Apps::Web {

// What the page's query asks of a run (the page passes it as arguments): the same choices as the
// window's command line where they exist there.
struct PageOptions {
    std::optional<uint64_t> seed;        // --seed N: every random generator
    std::optional<double> startTime;     // --start SECONDS: a virtual device clock from there
    bool fixedStep = false;              // --fixedstep: each frame steps exactly 1/60 s
    uint64_t frames = 0;                 // --frames N: stop stepping after N frames (0: never)
    std::string renderer = "auto";       // --renderer webgl|canvas|auto

    // A wrong argument is an error that names it; the page shows it.
    static Platform::Result<PageOptions> Parse(const std::vector<std::string>& arguments);
};

}  // namespace Vorn::Apps::Web
