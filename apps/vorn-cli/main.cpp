// vorn-cli: inspection and automation of the game without a screen.
#include "common/GameSetup.h"
#include "common/StateReport.h"
#include "installer/ProjectContext.h"
#include "platform/log/Log.h"
#include "platform/store/IPreferenceStore.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>

namespace {

using namespace Vorn;

int Fail(const std::string& message) {
    Platform::Log::Error(message);
    return 1;
}

int RunState(const Apps::CommonOptions& options) {
    auto setup = Apps::GameSetup::Create(options);
    if (!setup) return Fail(setup.ErrorMessage());
    auto& game = **setup;
    Installer::ProjectContext context({game.Clock(), game.Store()}, game.Assets());
    std::cout << Apps::ResourceState(context.Container()).dump() << std::endl;
    return 0;
}

int RunStoreDump(const Apps::CommonOptions& options) {
    auto setup = Apps::GameSetup::Create(options);
    if (!setup) return Fail(setup.ErrorMessage());
    nlohmann::ordered_json dump = nlohmann::ordered_json::object();
    for (const auto& [key, text] : (*setup)->Store().Dump()) dump[key] = text;
    std::cout << dump.dump() << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Platform::StderrLogSink stderrSink;
    auto sinkHandle = Platform::Log::AddSink(stderrSink);

    CLI::App app{"vorn-cli: the game without a screen"};
    app.require_subcommand(1);
    Apps::CommonOptions options;

    auto* state = app.add_subcommand("state", "print the player's resources and their maxima as JSON");
    options.AddTo(*state);

    auto* store = app.add_subcommand("store", "inspect the preference store");
    store->require_subcommand(1);
    auto* dump = store->add_subcommand("dump", "print every key with its stored text as JSON");
    dump->add_option("--data", options.dataDir, "data folder");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*state) return RunState(options);
    if (*dump) return RunStoreDump(options);
    return 1;
}
