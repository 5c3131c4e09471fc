// vorn-cli: inspection, balancing and automation of the game without a screen.
#include "common/GameSetup.h"
#include "common/StateReport.h"
#include "common/StoreDump.h"
#include "installer/ProjectContext.h"
#include "platform/log/Log.h"
#include "platform/store/IPreferenceStore.h"
#include "platform/store/ReadOnlyPreferenceStore.h"
#include "vorn-cli/BalanceCommand.h"
#include "vorn-cli/RunLoop.h"
#include "vorn-cli/Session.h"
#include "vorn-cli/simulate/SimulateCommand.h"

#include <thread>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

using namespace Vorn;

// The latest start time taken: the last second of the year 9999.
constexpr double LatestStartTime = 253402300799.0;

// Logs the message instead of printing it to std::cout, which carries the commands' JSON, and
// gives the exit code, so callers can write return Fail(...).
int Fail(const std::string& message) {
    Platform::Log::Error(message);
    return 1;
}

int RunState(const Apps::CommonOptions& options) {
    auto setup = Apps::GameSetup::Create(options);
    if (!setup) return 1;
    auto& game = **setup;
    // An inspection: whatever the models write while they are built stays out of the store.
    Platform::ReadOnlyPreferenceStore view(game.Store());
    // The context works on the game's clock and assets but on the read-only view of its store. It
    // is declared after the setup and the view, so it is destroyed before both of them.
    Installer::ProjectContext context({game.Clock(), view}, game.Assets());
    std::cout << Apps::ResourceState(context.Container()).dump() << std::endl;
    return 0;
}

int RunStoreDump(const Apps::CommonOptions& options) {
    auto setup = Apps::GameSetup::Create(options);
    if (!setup) return 1;
    std::cout << Apps::StoreDump((*setup)->Store()).dump() << std::endl;
    return 0;
}

int RunBalance(const Apps::CommonOptions& options, const std::string& levels, std::optional<int32_t> spinBet) {
    // Stays empty when no levels were given, which stands for every territory. A range that cannot
    // be parsed ends the command here, before the assets are loaded.
    std::optional<Cli::LevelRange> range;
    if (!levels.empty()) {
        std::string error;
        range = Cli::ParseLevelRange(levels, error);
        if (!range) return Fail(error);
    }
    auto assets = Apps::GameSetup::LoadAssets(options);
    if (!assets) return 1;
    return Cli::RunBalance(**assets, range, std::cout, spinBet);
}

int RunSimulate(const Apps::CommonOptions& options, const Cli::Simulate::SimulateCommandOptions& simulate) {
    auto assets = Apps::GameSetup::LoadAssets(options);
    if (!assets) return 1;
    return Cli::Simulate::RunSimulate(**assets, simulate);
}

int RunCommands(const Apps::CommonOptions& options, std::optional<uint64_t> seed, bool tutorial, const std::string& audioFile) {
    auto setup = Apps::GameSetup::Create(options);
    if (!setup) return Fail(setup.ErrorMessage());
    // The backend is chosen before the session is built on the setup, and a failed choice ends the
    // run before a command is read from standard input.
    if (auto backend = (*setup)->ChooseBackend(options); !backend) return Fail(backend.ErrorMessage());
    // Holds on to the setup declared above, which outlives it because locals are destroyed in
    // reverse order.
    Cli::Session session(**setup, seed, tutorial, audioFile);
    Cli::RunCommands(session, std::cin, std::cout);
    // Reaching the end of the command loop counts as success; a command that failed shows in its
    // own answer, not in the exit code.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Added before the arguments are parsed, so that failures logged by the commands below have
    // somewhere to go. The handle is declared after the sink and therefore destroyed before it.
    Platform::StderrLogSink stderrSink;
    auto sinkHandle = Platform::Log::AddSink(stderrSink);

    CLI::App app{"vorn-cli: the game without a screen"};
    app.require_subcommand(1);
    // One object is bound to the options of several subcommands. They cannot mix, since exactly
    // one subcommand is accepted per call. CLI11 keeps references to the bound variables, so this
    // one and the locals below must live until parse has filled them.
    Apps::CommonOptions options;

    auto* state = app.add_subcommand("state", "print the player's resources and their maxima as JSON");
    options.AddTo(*state);

    auto* store = app.add_subcommand("store", "inspect the preference store");
    store->require_subcommand(1);
    auto* dump = store->add_subcommand("dump", "print every key with its stored text as JSON");
    // Only the data folder is bound here, not the whole common set that AddTo adds for state and
    // run.
    dump->add_option("--data", options.dataDir, "data folder");

    auto* balance = app.add_subcommand("balance", "print the balancing figures of territory levels, one JSON line each");
    std::string levels;
    balance->add_option("--assets", options.assetsDir, "folder whose asset files replace the shipped ones")
        ->check(CLI::ExistingDirectory);
    balance->add_option("--levels", levels, "FROM..TO, 0-based and inclusive (default: every territory)");
    // An optional tells "not given" apart from a number: without --bet it stays empty, and
    // RunBalance hands it on that way. The seed of run works alike.
    std::optional<int32_t> spinBet;
    balance->add_option("--bet", spinBet, "add the exact expected coins of one spin at this bet to each level")
        ->check(CLI::Range(1, Cli::MaxBalanceBet));

    auto* run = app.add_subcommand("run", "run the game headless, driven by JSON commands on standard input");
    options.AddTo(*run, /*withStoreChoice=*/true);
    options.AddBackendChoice(*run);
    std::optional<uint64_t> seed;
    run->add_option("--seed", seed, "seed every random generator (default: the clock)");
    run->add_option("--start-time", options.startTime,
                    "replace the device clock by a virtual one starting at T seconds since 1970")
        ->check(CLI::Range(0.0, LatestStartTime));
    bool tutorial = false;
    run->add_flag("--tutorial", tutorial,
                  "lead a player whose tutorial is not complete through it (its steps ask for commands)");
    std::string audioFile;
    run->add_option("--audio", audioFile, "write what the game plays, mixed, into this WAV file (44.1 kHz stereo)");

    auto* simulate = app.add_subcommand(
        "simulate", "simulate a population of players on the game's rules over days of game time; CSV, JSON and charts");
    Cli::Simulate::SimulateCommandOptions simulation;
    // hardware_concurrency may return 0 when the count is unknown, so at least one job is set.
    // This is the default that --jobs replaces; the range check applies only to a value given on
    // the command line.
    simulation.Simulation.Jobs = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    simulate->add_option("--players", simulation.Simulation.Players, "simulated players")->check(CLI::Range(1, 1000000));
    simulate->add_option("--days", simulation.Simulation.Days, "days of game time")->check(CLI::Range(1, 3650));
    simulate->add_option("--seed", simulation.Simulation.Seed, "seed of the whole run (the same seed, the same output)");
    simulate->add_option("--jobs", simulation.Simulation.Jobs, "threads (default: the machine's cores)")
        ->check(CLI::Range(1, 1024));
    simulate->add_option("--assets", options.assetsDir, "folder whose asset files replace the shipped ones")
        ->check(CLI::ExistingDirectory);
    simulate->add_option("--persona", simulation.Persona, "a shipped persona (casual, daily, payer, social) or a JSON file");
    simulate->add_option("--out", simulation.OutFolder, "output folder (days.csv, players.csv, summary.json, charts)");
    simulate->add_option("--compare", simulation.CompareFolder, "the output folder of another run, drawn into the same charts")
        ->check(CLI::ExistingDirectory);
    // The leading exclamation mark makes CLI11 store false when the flag is given, so --no-plots
    // turns Plots off and leaving it out keeps the default.
    simulate->add_flag("!--no-plots", simulation.Plots, "write the figures only, without charts");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a request for help through the same exception type; exit prints the
        // fitting text and returns 0 for help and another code for a real error.
        return app.exit(e);
    }
    // A subcommand converts to true when it was parsed. The store command is tested through its
    // dump, which it requires.
    if (*state) return RunState(options);
    if (*dump) return RunStoreDump(options);
    if (*balance) return RunBalance(options, levels, spinBet);
    if (*run) return RunCommands(options, seed, tutorial, audioFile);
    if (*simulate) return RunSimulate(options, simulation);
    // Not reached after a successful parse, because one subcommand is required and each has its
    // branch above.
    return 1;
}
