/*
 * Starts an executable as a child process, waits for it to end, and gathers its exit status,
 * output and error text in one value. RunCli and RunGame both go through RunProcess; the game gets
 * empty input and no time limit. Script turns commands into input text with one JSON object per
 * line, and Lines reads the output back line by line, so a test can match answers to commands by
 * position.
 */
#include "apps/CliProcess.h"

#include "platform/store/TempFolder.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <csignal>
#include <cerrno>
#include <thread>

#include <sstream>

extern char** environ;

namespace Vorn::Testing {

std::vector<nlohmann::ordered_json> ProcessResult::Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    // An empty line adds an entry too, a discarded value, so entry i is always output line i.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false));
    return lines;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::string& workingFolder,
                         std::optional<std::chrono::milliseconds> killAfter) {
    // The three streams go through files: no pipe can fill up and block either side.
    TempFolder io;
    const auto inPath = (io / "stdin").string();
    const auto outPath = (io / "stdout").string();
    const auto errPath = (io / "stderr").string();
    TempFolder::Write(inPath, input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in the child in the order they were added, so the three streams are opened
    // before the folder changes. A relative `program` is looked up after the change, from the new
    // folder.
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The pointers refer to the strings in `all`, which must stay alive and unchanged until the
    // spawn; the null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProcessResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. A failed start keeps the default exitCode of -1
    // and says so in `err`.
    if (spawned != 0) {
        result.err = "cannot start " + program;
        return result;
    }
    int status = 0;
    if (killAfter) {
        const auto deadline = std::chrono::steady_clock::now() + *killAfter;
        while (true) {
            // With WNOHANG, waitpid returns 0 while the child still runs, which leaves room to
            // check the deadline.
            const pid_t ended = waitpid(pid, &status, WNOHANG);
            if (ended == pid || (ended < 0 && errno != EINTR)) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(pid, SIGKILL);
                result.killed = true;
                // A killed child still has to be waited for, or it would remain as a zombie; its
                // status then says "signalled", which becomes exitCode -1 below.
                while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The files are read only after the wait, when the child has written all it will write, and
    // before `io` goes out of scope.
    result.out = TempFolder::Read(outPath);
    result.err = TempFolder::Read(errPath);
    return result;
}

std::string CliProgram() { return VORN_CLI_PATH; }

ProcessResult RunCli(const std::vector<std::string>& arguments, const std::string& input,
                     const std::string& workingFolder, std::optional<std::chrono::milliseconds> killAfter) {
    return RunProcess(CliProgram(), arguments, input, workingFolder, killAfter);
}

ProcessResult RunGame(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    return RunProcess(VORN_GAME_PATH, arguments, {}, workingFolder);
}

std::string Script(const std::vector<nlohmann::ordered_json>& commands) {
    std::string script;
    for (const auto& command : commands) script += command.dump() + "\n";
    return script;
}

}  // namespace Vorn::Testing
