#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Vorn::Bench {

// The game executable beside the benchmark's.
inline std::filesystem::path GameExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vorn";
}

// The resident memory of a running process, in MiB, from /proc; 0 when it cannot be read.
inline double ResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// One run of the game as a player starts it, timed from the spawn to its end.
struct GameRun {
    double seconds = 0;
    double peakMiB = 0;
    double restMiB = 0;
    bool ok = false;
};

// Starts `vorn` with the arguments (output to /dev/null) and waits for it; when restAfter is
// given, reads its memory that long after the start.
inline GameRun RunGameProcess(const std::vector<std::string>& arguments, std::chrono::milliseconds restAfter = {}) {
    const std::string program = GameExecutable().string();
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    GameRun run;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    if (restAfter.count() > 0) {
        std::this_thread::sleep_until(start + restAfter);
        run.restMiB = ResidentMiB(pid);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

}  // namespace Vorn::Bench
