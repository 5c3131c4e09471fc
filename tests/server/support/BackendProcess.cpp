#include "server/support/BackendProcess.h"

#include <fmt/format.h>

#include <chrono>
#include <cstring>
#include <regex>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vorn::Testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto StartTimeout = std::chrono::seconds(30);
constexpr auto StopTimeout = std::chrono::seconds(20);

}  // namespace

Platform::Result<std::unique_ptr<BackendProcess>> BackendProcess::Start(const std::vector<std::string>& arguments) {
    using Answer = Platform::Result<std::unique_ptr<BackendProcess>>;
    std::vector<std::string> args = {VORN_BACKEND_PATH, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) return Answer::Failure(fmt::format("pipe: {}", std::strerror(errno)));
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return Answer::Failure(fmt::format("fork: {}", std::strerror(errno)));
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the test process has threads.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);
        ::dup2(pipe[1], 2);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    std::unique_ptr<BackendProcess> process(new BackendProcess(pid, pipe[0]));

    static const std::regex listening(R"(listens on https?://127\.0\.0\.1:(\d+)/)");
    const auto deadline = Clock::now() + StartTimeout;
    while (Clock::now() < deadline) {
        std::smatch match;
        const std::string output = process->Output();
        if (std::regex_search(output, match, listening)) {
            process->_port = std::stoi(match[1]);
            return process;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            process->_pid = -1;
            // The reader may not have drained the pipe yet: it ends at the pipe's end of file.
            if (process->_reader.joinable()) process->_reader.join();
            const std::string how = WIFEXITED(status) ? fmt::format("exit code {}", WEXITSTATUS(status))
                                                      : fmt::format("signal {}", WTERMSIG(status));
            return Answer::Failure("vorn-backend ended at start (" + how + "): " + process->Output());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Answer::Failure("vorn-backend did not listen in time: " + process->Output());
}

BackendProcess::BackendProcess(pid_t pid, int output) : _pid(pid), _output(output) {
    _reader = std::thread([this] { Collect(); });
}

BackendProcess::~BackendProcess() {
    Stop();
    // Joined before the descriptor closes, so that the reader cannot read from a closed or reused
    // number.
    if (_reader.joinable()) _reader.join();
    ::close(_output);
}

void BackendProcess::Collect() {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(_output, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        // Held for the append alone: read blocks, and a lock around it would stall Output.
        std::lock_guard lock(_mutex);
        _text.append(buffer, static_cast<size_t>(got));
    }
}

std::string BackendProcess::Output() const {
    std::lock_guard lock(_mutex);
    return _text;
}

int BackendProcess::Stop(int signal) {
    if (_pid < 0) return 0;
    ::kill(_pid, signal);
    int status = 0;
    const auto deadline = Clock::now() + StopTimeout;
    while (::waitpid(_pid, &status, WNOHANG) != _pid) {
        if (Clock::now() >= deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    _pid = -1;
    // Everything it wrote is in Output() once Stop answers: the pipe ends with the process.
    if (_reader.joinable()) _reader.join();
    return status;
}

}  // namespace Vorn::Testing
