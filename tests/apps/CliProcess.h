#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Vorn::Testing {

// What one run of an executable left behind.
struct ProcessResult {
    int exitCode = -1;  // the exit status, or -1 when it did not exit normally (a crash)
    bool killed = false;  // ended by the SIGKILL of killAfter
    std::string out;
    std::string err;

    // Every line of standard output read as JSON (a line that is not JSON becomes a discarded value).
    std::vector<nlohmann::ordered_json> Lines() const;
};

// Runs `program` with `arguments` (no shell), `input` on its standard input, and waits for it.
// The working folder is `workingFolder` when not empty. With killAfter, a process still running
// that long after its start is ended by SIGKILL, as a device that loses power would end it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::string& workingFolder = {},
                         std::optional<std::chrono::milliseconds> killAfter = std::nullopt);

// The path of the built vorn-cli.
std::string CliProgram();

// The built vorn-cli.
ProcessResult RunCli(const std::vector<std::string>& arguments, const std::string& input = {},
                     const std::string& workingFolder = {},
                     std::optional<std::chrono::milliseconds> killAfter = std::nullopt);

// The built game, vorn.
ProcessResult RunGame(const std::vector<std::string>& arguments, const std::string& workingFolder = {});

// A script of command lines, one per JSON object.
std::string Script(const std::vector<nlohmann::ordered_json>& commands);

}  // namespace Vorn::Testing
