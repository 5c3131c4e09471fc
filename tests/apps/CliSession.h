#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <sys/types.h>

namespace Vorn::Testing {

// One `vorn-cli run` spoken to a command at a time, for scripts that follow the game's answers
// (the tutorial's `asks`). Standard error goes to a file, read by Log(). The run ends (its input
// closed, then waited for) when the object goes.
class CliSession {
public:
    explicit CliSession(const std::vector<std::string>& runArguments);
    ~CliSession();
    CliSession(const CliSession&) = delete;
    CliSession& operator=(const CliSession&) = delete;

    // Sends one command and reads its answer line; a discarded value when the run ended, or after
    // two minutes without an answer.
    nlohmann::ordered_json Ask(const nlohmann::ordered_json& command);
    // The exit status after the input was closed (-1: no normal exit).
    int Finish();
    std::string Log() const;

private:
    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
    std::string _errPath;
    std::string _folder;
    int _exit = -1;
};

}  // namespace Vorn::Testing
