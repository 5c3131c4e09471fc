/*
 * Keeps one child process running with pipes on its input and output, so that a caller can choose
 * each command after seeing the last answer. The constructor starts the child, Ask writes one line
 * and reads one line back, and Finish closes the input and collects the exit status. If the start
 * fails before the pipes are kept, both descriptors stay at -1 and Ask returns a discarded value.
 * Error text goes to a file in a temporary folder that lasts until the destructor, so Log can
 * still be read after Finish.
 */
#include "apps/CliSession.h"

#include "apps/CliProcess.h"
#include "platform/store/TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

extern char** environ;

namespace Vorn::Testing {

namespace {

// Milliseconds for a single poll; the wait starts again whenever part of an answer arrives.
constexpr int AnswerWaitMs = 120'000;

}  // namespace

CliSession::CliSession(const std::vector<std::string>& runArguments) {
    char pattern[] = "/tmp/vorn-cli-session-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    _folder = pattern;
    _errPath = _folder + "/stderr";
    int in[2], out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child. Otherwise the child would hold
    // the write end of its own input and would not see it end when Finish closes `_in`. The copies
    // made by dup2 at 0 and 1 do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, _errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> all{CliProgram(), "run"};
    all.insert(all.end(), runArguments.begin(), runArguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string program = CliProgram();
    // A `_pid` of -1 tells Finish that there is no child to wait for.
    if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    _in = in[1];
    _out = out[0];
}

// Finish comes first, so the child has ended before its error file and folder are removed.
CliSession::~CliSession() {
    Finish();
    if (!_folder.empty()) {
        ::unlink(_errPath.c_str());
        ::rmdir(_folder.c_str());
    }
}

nlohmann::ordered_json CliSession::Ask(const nlohmann::ordered_json& command) {
    if (_in < 0 || _out < 0) return nlohmann::ordered_json::value_t::discarded;
    const std::string line = command.dump() + "\n";
    // A write to a pipe may take only part of the line, so the rest is sent in further rounds.
    for (size_t sent = 0; sent < line.size();) {
        const ssize_t n = ::write(_in, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nlohmann::ordered_json::value_t::discarded;
        sent += static_cast<size_t>(n);
    }
    for (;;) {
        // The buffer is searched before reading, since one read may bring more than one line:
        // after `{"ok":true}` and a newline, any further bytes stay for the next Ask.
        if (const auto end = _buffer.find('\n'); end != std::string::npos) {
            const std::string answer = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return nlohmann::ordered_json::parse(answer, nullptr, /*allow_exceptions=*/false);
        }
        pollfd ready{_out, POLLIN, 0};
        const int polled = ::poll(&ready, 1, AnswerWaitMs);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return nlohmann::ordered_json::value_t::discarded;
        char chunk[4096];
        const ssize_t n = ::read(_out, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nlohmann::ordered_json::value_t::discarded;
        _buffer.append(chunk, static_cast<size_t>(n));
    }
}

// The closed input tells the child to end, and the output pipe stays open until it has, so its
// last writes do not hit a closed pipe. A second call finds nothing left to do and returns the
// stored status.
int CliSession::Finish() {
    if (_in >= 0) ::close(std::exchange(_in, -1));
    if (_pid > 0) {
        int status = 0;
        while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
        }
        _exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        _pid = -1;
    }
    if (_out >= 0) ::close(std::exchange(_out, -1));
    return _exit;
}

std::string CliSession::Log() const { return _folder.empty() ? "" : TempFolder::Read(_errPath); }

}  // namespace Vorn::Testing
