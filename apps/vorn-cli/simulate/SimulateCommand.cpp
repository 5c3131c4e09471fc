/*
 * Carries one simulation from its options to finished files. The option and persona checks come
 * first, so that a typo is reported before the long run starts. The population then runs on a
 * worker thread that fills `result`, while the calling thread only polls two atomics to draw the
 * bar; `result` is read after the join. The report is written before the charts are drawn from its
 * folder. A failure at any of these steps is logged and ends the command with 1.
 */
#include "vorn-cli/simulate/SimulateCommand.h"

#include "installer/GameAssets.h"
#include "installer/ProjectContext.h"
#include "platform/ManualClock.h"
#include "platform/json/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "tables/PurchaseDB.h"
#include "vorn-cli/simulate/Plots.h"
#include "vorn-cli/simulate/SimulationReport.h"
#include "vorn-cli/simulate/SpinExpectation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace Vorn::Cli::Simulate {

namespace {

constexpr int BarWidth = 40;

// Redraws the bar in place, since the carriage return goes back to the start of the line. 50 of
// 200 gives 10 '#', 30 '.' and 25 %; a total of 0 counts as finished, which avoids the division.
void DrawBar(int64_t done, int64_t total) {
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
    const int filled = static_cast<int>(share * BarWidth);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(BarWidth, '.');
    std::fprintf(stderr, "\r[%s] %3d %% %lld/%lld player-days", bar.c_str(), static_cast<int>(share * 100.0),
                 static_cast<long long>(done), static_cast<long long>(total));
    std::fflush(stderr);
}

}  // namespace

int RunSimulate(const Installer::GameAssets& assets, const SimulateCommandOptions& options) {
    // Widened before the multiplication: 100'000 players × 50'000 days is 5'000'000'000, more than
    // 32 bits hold, and must still be refused.
    if (int64_t{options.Simulation.Players} * options.Simulation.Days > MaxPlayerDays) {
        Platform::Log::Error("--players × --days: at most {0} player-days in one run", MaxPlayerDays);
        return 1;
    }
    const auto shipped = Json::AssetLoader::DefaultFolder() / "personas";
    auto persona = LoadPersona(options.Persona, shipped);
    if (!persona) {
        Platform::Log::Error("{0}", persona.ErrorMessage());
        return 1;
    }
    if (options.CompareFolder && !std::filesystem::exists(std::filesystem::path(*options.CompareFolder) / "days.csv")) {
        Platform::Log::Error("--compare: {0} holds no days.csv of an earlier simulation", *options.CompareFolder);
        return 1;
    }

    // Buy() passes over a package it can't find without a word, so a misspelt one has to be caught
    // here.
    for (const auto& purchase : persona->Purchases) {
        const auto& titles = assets.PurchaseDB.TitleAndID;
        if (std::none_of(titles.begin(), titles.end(), [&](const auto& entry) { return entry.first == purchase.Package; })) {
            Platform::Log::Error("persona {0}: no package \"{1}\" in PurchaseDB", persona->Name, purchase.Package);
            return 1;
        }
    }

    // The rules log what a player sees as information and warn of signals nobody in a scene hears
    // (there are no scenes here) and of spins that pay nothing; a population would bury the
    // terminal in them. Errors still show.
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Error);

    // The exact expectation the simulated spins are held against.
    nlohmann::ordered_json expectation;
    {
        // Store and clock are declared before the context, so they are destroyed after it.
        Platform::MemoryPreferenceStore store;
        Platform::ManualClock clock;
        Installer::ProjectContext context(Installer::PlatformServices{clock, store, Platform::RandomSeed{0}}, assets);
        expectation = ExpectedSpin(context.Container(), 0, 1).ToJson();
    }


    std::atomic<int64_t> progress{0};
    const int64_t total = int64_t{options.Simulation.Players} * options.Simulation.Days;
    const bool terminal = isatty(STDERR_FILENO) != 0;
    SimulationResult result;
    std::atomic<bool> done{false};
    // The lambda works on this function's locals by reference, so the thread must be joined before
    // they go. `done` is set last, when `result` is complete.
    std::thread runner([&] {
        result = RunSimulation(assets, *persona, options.Simulation, &progress);
        done = true;
    });
    while (!done.load()) {
        if (terminal) DrawBar(progress.load(), total);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    runner.join();
    Platform::Log::SetMinimumLevel(Platform::LogLevel::Info);
    if (terminal) {
        // The last poll may have come before the final days were counted, so the full bar is drawn
        // once more.
        DrawBar(total, total);
        std::fputc('\n', stderr);
    }

    const std::filesystem::path out = options.OutFolder;
    if (auto written = WriteReport(result, expectation, out); !written) {
        Platform::Log::Error("{0}", written.ErrorMessage());
        return 1;
    }
    if (options.Plots) {
        // A path with a trailing slash has an empty filename: "runs/a/" takes its title "a" from
        // the parent path "runs/a".
        const std::string title = out.filename().empty() ? out.parent_path().filename().string() : out.filename().string();
        std::optional<std::filesystem::path> compare;
        std::string compareTitle;
        if (options.CompareFolder) {
            compare = *options.CompareFolder;
            compareTitle = compare->filename().empty() ? compare->parent_path().filename().string() : compare->filename().string();
        }
        if (auto drawn = DrawPlots(out, title, compare, compareTitle); !drawn) {
            Platform::Log::Error("{0}", drawn.ErrorMessage());
            return 1;
        }
    }
    Platform::Log::Info("simulate: {0} players, {1} days, written to {2}", options.Simulation.Players,
                        options.Simulation.Days, out.string());
    return 0;
}

}  // namespace Vorn::Cli::Simulate
