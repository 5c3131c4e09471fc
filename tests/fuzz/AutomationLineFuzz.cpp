// Fuzzes the automation interface: the input is a few command lines for `vorn-cli run`, played on
// one headless game (over an in-memory store, seeded, on a virtual clock) that lives for the whole
// fuzz run. Every line must get one answer line; no line may crash the game or run into
// undefined behaviour.
//
// Lines that would leave the process's sandbox or stall it are not fed: screenshots write files,
// quit ends the game for every later input, and frame counts are long waits by design.

#include "common/GameSetup.h"
#include "fuzz/support/FuzzGame.h"
#include "vorn-cli/RunLoop.h"
#include "vorn-cli/Session.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

Vorn::Cli::Session& Game() {
    using namespace Vorn;
    static const std::unique_ptr<Apps::GameSetup> setup = [] {
        Apps::CommonOptions options;
        options.store = "memory";
        options.startTime = 1'700'000'000.0;
        auto created = Apps::GameSetup::Create(options);
        if (!created) std::abort();
        return std::move(*created);
    }();
    static Cli::Session session(*setup, 1);
    return session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(Vorn::Fuzz::Text(data, size));
    // A few lines per input: each may run thousands of frames, and an input must stay well within
    // the run's time-out.
    if (size > 4096 || std::count(input.begin(), input.end(), '\n') > 4) return -1;
    for (const char* skipped : {"screenshot", "quit", "frames", "advance"})
        if (input.find(skipped) != std::string::npos) return -1;
    auto& session = Game();
    std::istringstream in(input);
    std::ostringstream out;
    Vorn::Cli::RunCommands(session, in, out);
    return 0;
}
