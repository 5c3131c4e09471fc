/*
 * Starts a browser process, finds its DevTools address in its log and opens pages over that one
 * connection. Start() forks the browser into a process group of its own, polls the log until the
 * address appears and then connects; a browser it hands out therefore has a live process and a
 * connection, which OpenPage() needs. Pages share ownership of the connection. The destructor runs
 * Kill(), which also cleans up when Start() gives up halfway.
 */
#include "support/Chromium.h"

#include "support/DevToolsConnection.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vorn::Testing {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
constexpr std::chrono::milliseconds CallTimeout{10'000};
constexpr std::chrono::milliseconds CloseTimeout{3'000};
// Kill() may spend this up to three times: after asking, after SIGTERM and while waiting for the
// rest of the group.
constexpr std::chrono::milliseconds ExitTimeout{5'000};

// Polls without blocking and reaps the process when it has ended. ECHILD counts as ended because
// an earlier call may have reaped it already, as happens when Kill() asks twice.
bool Exited(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    while (Clock::now() < deadline) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno == ECHILD)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

Platform::Result<std::unique_ptr<Chromium>> Chromium::Start() { return Start(Settings{}); }

Platform::Result<std::unique_ptr<Chromium>> Chromium::Start(const Settings& settings) {
    using Answer = Platform::Result<std::unique_ptr<Chromium>>;
    // Checked before the fork, because a failed exec in the child could only show up as an exit
    // code.
    if (::access(settings.program.c_str(), X_OK) != 0)
        return Answer::Failure(fmt::format("{} is not there (scripts/install-deps installs Debian's chromium)", settings.program));
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // destroys this object, and with it the folder and any process recorded in _pid.
    std::unique_ptr<Chromium> browser(new Chromium());
    const std::string profile = (browser->_profile / "profile").string();
    const std::string log = (browser->_profile / "browser.log").string();
    std::vector<std::string> args = {settings.program,
                                     "--headless=new",
                                     "--no-sandbox",
                                     "--remote-debugging-address=127.0.0.1",
                                     "--remote-debugging-port=0",
                                     "--user-data-dir=" + profile,
                                     // WebGL without a GPU: Chromium's own software rasteriser.
                                     "--use-angle=swiftshader",
                                     "--enable-unsafe-swiftshader",
                                     "--no-first-run",
                                     "--no-default-browser-check",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--mute-audio",
                                     // No crash handler: it would run in a session of its own, out of the group's reach.
                                     "--disable-crash-reporter",
                                     "--disable-breakpad",
                                     // Pages in the background keep their animation frames (two pages at once).
                                     "--disable-background-timer-throttling",
                                     "--disable-renderer-backgrounding",
                                     "--disable-backgrounding-occluded-windows",
                                     "--window-size=540,960"};
    args.insert(args.end(), settings.extraArguments.begin(), settings.extraArguments.end());
    args.push_back("about:blank");
    // Built before the fork, since the child must not allocate. The pointers lead into the strings
    // of `args`, which must not change any more.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Close-on-exec drops this descriptor in the browser; the copies that dup2 makes at 1 and 2 do
    // not inherit the flag and stay open.
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (output < 0) return Answer::Failure(fmt::format("{}: {}", log, std::strerror(errno)));

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(output);
        return Answer::Failure(fmt::format("fork: {}", std::strerror(errno)));
    }
    if (pid == 0) {
        // Only async-signal-safe calls until exec: the test process has threads.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died between fork and prctl, the death signal would never come, so the
        // child leaves by itself. The kernel ties that signal to the thread that forked: the
        // thread calling Start() has to live as long as the browser.
        if (::getppid() != parent) ::_exit(127);
        const int null = ::open("/dev/null", O_RDONLY);
        ::dup2(null, 0);
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output);
    ::setpgid(pid, pid);  // as the child does, so that the group exists whoever runs first
    // From now on Kill() has a process to end, so the failures below need no clean-up of their
    // own.
    browser->_pid = pid;

    // Chromium prints its DevTools address once it listens.
    static const std::regex listening(R"(DevTools listening on (ws://\S+))");
    // One deadline covers both waiting for the address and connecting.
    const auto deadline = Clock::now() + settings.startTimeout;
    std::string address;
    while (address.empty()) {
        std::smatch match;
        const std::string text = browser->Output();
        if (std::regex_search(text, match, listening)) {
            address = match[1];
            break;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // waitpid has reaped the process, so its number may be given to another; with -1
            // Kill() signals nothing.
            browser->_pid = -1;
            return Answer::Failure("chromium ended at start:\n" + text);
        }
        if (Clock::now() >= deadline) return Answer::Failure("chromium printed no DevTools address in time:\n" + text);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Connecting gets at least a second: with an address found 200 ms before the deadline, 1000 ms
    // are allowed.
    auto connection = DevToolsConnection::Open(address, std::max(left, std::chrono::milliseconds(1000)));
    if (!connection) return Answer::Failure(connection.ErrorMessage());
    browser->_connection = std::move(connection.Value());
    return browser;
}

Chromium::~Chromium() { Kill(); }

void Chromium::Kill() {
    // Nothing was started, or the process is already reaped. This also keeps -_pid from naming a
    // wrong group.
    if (_pid < 0) return;
    // Asked first, so that the profile is written out whole; then the group, whatever is left of it.
    const bool asked = _connection && !_connection->Broken() &&
                       _connection->Call("Browser.close", json::object(), "", CloseTimeout).Ok();
    // The negative number addresses the whole group. SIGTERM follows at once if the browser could
    // not be asked, otherwise only if it did not exit in time.
    if (!asked || !Exited(_pid, Clock::now() + ExitTimeout)) ::kill(-_pid, SIGTERM);
    if (!Exited(_pid, Clock::now() + ExitTimeout)) {
        ::kill(-_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    // Renderers and helpers that outlived the browser process; gone once no member of the group is.
    ::kill(-_pid, SIGKILL);
    // Signal 0 only tests whether the group still has members. The wait is bounded, so a stuck
    // process cannot hang the destructor.
    const auto deadline = Clock::now() + ExitTimeout;
    while (::kill(-_pid, 0) == 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    _pid = -1;
}

std::string Chromium::Output() const { return TempFolder::Read(_profile / "browser.log"); }

// Creates a context if wanted, then a target in it, then attaches to the target; each step needs
// the id answered by the one before. Any failure ends the sequence with that step's message.
Platform::Result<std::unique_ptr<DevToolsPage>> Chromium::OpenPage(bool ownStorage, const DevToolsPage::Viewport& viewport) {
    using Answer = Platform::Result<std::unique_ptr<DevToolsPage>>;
    std::string context;
    if (ownStorage) {
        // With disposeOnDetach the browser discards the context once the connection that made it
        // is gone.
        auto made = _connection->Call("Target.createBrowserContext", {{"disposeOnDetach", true}}, "", CallTimeout);
        if (!made) return Answer::Failure(made.ErrorMessage());
        context = made->value("browserContextId", "");
    }
    // Without a context id the target lands in the browser's default context, whose storage such
    // pages share.
    json target = {{"url", "about:blank"}};
    if (!context.empty()) target["browserContextId"] = context;
    auto created = _connection->Call("Target.createTarget", target, "", CallTimeout);
    if (!created) return Answer::Failure(created.ErrorMessage());
    const std::string targetId = created->value("targetId", "");
    // Flattened sessions run over the browser's own connection, told apart by session id, so a
    // page needs no socket of its own.
    auto attached = _connection->Call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}}, "", CallTimeout);
    if (!attached) return Answer::Failure(attached.ErrorMessage());
    auto page = std::make_unique<DevToolsPage>(_connection, targetId, attached->value("sessionId", ""), context);
    if (auto enabled = page->Enable(viewport); !enabled) return Answer::Failure(enabled.ErrorMessage());
    return page;
}

}  // namespace Vorn::Testing
