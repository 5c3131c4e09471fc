// vorn-backend: the reference backend service. Runs until SIGTERM or SIGINT, then lets the
// requests in flight finish within the drain deadline and closes the database.

#include "server/Service.h"

#include <CLI/CLI.hpp>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// "host:port" or "[v6]:port" into its parts; false when it is neither.
bool SplitListen(const std::string& text, std::string& host, int& port) {
    // The split is at the last colon because an IPv6 host has colons of its own: "[::1]:8080"
    // splits into "[::1]" and "8080", and the brackets then come off to leave "::1". An empty host
    // or an empty port is refused here, before either output is written.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    try {
        // stoi stops at the first character that is no digit and reports in used how many it took,
        // so "80x" gives 2 of 3 and is refused. Text without a number, or a number beyond int,
        // makes it throw, which the catch turns into false. Port 0 passes, as it asks for a free
        // port. When the port is refused, host has already been overwritten, so the outputs count
        // only after true.
        size_t used = 0;
        port = std::stoi(text.substr(colon + 1), &used);
        return used == text.size() - colon - 1 && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

// Works in a fixed order: read and check the command line, raise the descriptor limit, block the
// stop signals, start the service, wait, stop. The exit code is 2 for a bad command line or token
// file, 1 when the service cannot start, and 0 after a stop by signal.
int main(int argc, char** argv) {
    Vorn::Server::ServiceSettings settings;
    std::string listen = "127.0.0.1:8080";
    std::string dataFolder = ".";
    std::string tlsCert;
    std::string tlsKey;
    std::string serverKeyFile;

    CLI::App app{"vorn-backend: the reference backend service of the game"};
    // Options are bound by reference: parse writes straight into these variables and into
    // settings, so all of them must live until it has run. capture_default_str takes the value a
    // variable holds at this moment for the help text, so a default has to be set before its
    // option is added.
    app.add_option("--listen", listen, "address:port to listen on (port 0 picks a free one)")->capture_default_str();
    app.add_option("--data", dataFolder, "folder of the SQLite file and the server key")->capture_default_str();
    app.add_option("--db", settings.db, "sqlite, or a postgresql://... connection URI")->capture_default_str();
    app.add_option("--tls-cert", tlsCert, "PEM certificate (chain) for HTTPS");
    app.add_option("--tls-key", tlsKey, "PEM private key for HTTPS");
    app.add_option("--min-client-version", settings.minClientVersion, "logins below it must update")
        ->capture_default_str();
    app.add_flag("--test-controls", settings.testControls, "serve the test controls (loopback only)");
    app.add_option("--server-key-file", serverKeyFile, "key that seals account secrets (default DATA/server.key)");
    app.add_option("--store-public-key", settings.storePublicKey,
                   "Base64 of the store's Ed25519 public key that signs receipts");
    app.add_option("--facebook-app-id", settings.facebookAppId, "app id of the social graph's tokens")
        ->capture_default_str();
    app.add_option("--session-idle-seconds", settings.sessionIdleSeconds, "sessions unused this long expire")
        ->capture_default_str();
    // The check runs during parse, so zero or a negative count ends as a command line error with
    // exit code 2 and never reaches the service.
    app.add_option("--sessions-per-account", settings.sessionsPerAccount,
                   "live sessions one account keeps at most (a new one revokes the oldest)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--register-per-minute", settings.registerPerMinute, "registrations per address per minute")
        ->capture_default_str();
    app.add_option("--sends-per-minute", settings.sendsPerMinute, "inbox posts and pushes per account per minute")
        ->capture_default_str();
    app.add_option("--inbox-cap", settings.inboxCap, "most messages one inbox holds")->capture_default_str();
    app.add_option("--threads", settings.threads, "request worker threads (0: sized to the machine)")
        ->capture_default_str();
    app.add_option("--request-seconds", settings.requestSeconds, "deadline of a request's header and body")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{1}, int64_t{3600}));
    app.add_option("--keep-alive-seconds", settings.keepAliveSeconds, "idle time-out of a kept-alive connection")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{1}, int64_t{3600}));
    app.add_option("--max-connections", settings.maxConnections, "open connections in all (503 beyond)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--max-connections-per-address", settings.maxConnectionsPerAddress,
                   "open connections per client address (503 beyond)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // Zero is allowed here, unlike for the two time-outs above, whose range starts at 1.
    app.add_option("--drain-seconds", settings.drainSeconds, "on SIGTERM, time for requests in flight to finish")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{0}, int64_t{3600}));
    std::string metricsTokenFile;
    app.add_option("--metrics-token-file", metricsTokenFile,
                   "file whose first line is the bearer token of GET metrics (then served on any address)");
    app.add_option("--db-connections", settings.dbConnections,
                   "PostgreSQL connections kept at most (0: one per request thread)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    std::string webFolder;
    app.add_option("--web", webFolder,
                   "serve the browser build in this folder under /play/ (read at the start; restart for a new build)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help answers 0; every wrong command line answers 2, like a wrong --listen below.
        return app.exit(error) == 0 ? 0 : 2;
    }

    // The host and port land directly in settings; the text in listen stays whole for the error
    // message.
    if (!SplitListen(listen, settings.listenAddress, settings.port)) {
        std::fprintf(stderr, "--listen must be address:port, not \"%s\"\n", listen.c_str());
        return 2;
    }
    settings.dataFolder = dataFolder;
    settings.tlsCert = tlsCert;
    settings.tlsKey = tlsKey;
    settings.serverKeyFile = serverKeyFile;
    settings.webFolder = webFolder;
    if (!metricsTokenFile.empty()) {
        std::ifstream in(metricsTokenFile);
        // A last line without a newline still counts as read, since getline fails only when it
        // extracts nothing. An unopened file and an empty one therefore both end in the "cannot
        // read" message, while a blank first line passes this test and is refused by the length
        // check below.
        std::getline(in, settings.metricsToken);
        if (!in && settings.metricsToken.empty()) {
            std::fprintf(stderr, "--metrics-token-file: cannot read \"%s\"\n", metricsTokenFile.c_str());
            return 2;
        }
        if (settings.metricsToken.size() < 16) {
            std::fprintf(stderr, "--metrics-token-file: the token must have at least 16 characters\n");
            return 2;
        }
    }
    // Every connection is a descriptor: allow as many as the system lets this process have.
    rlimit files{};
    // Raising the soft limit up to the hard one needs no privilege. A failure is not fatal: the
    // service then runs with the limit it already had.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    settings.logLine = [](std::string_view line) {
        // A string_view need not end in a null character, so the precision tells printf where the
        // line stops.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stderr);
    };

    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask, so the service's threads have both signals blocked too. A
    // signal that arrives while Start is still working stays pending, and sigwait picks it up
    // afterwards.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Vorn::Server::Service service(settings);
    auto started = service.Start();
    if (!started) {
        std::fprintf(stderr, "vorn-backend cannot start: %s\n", started.ErrorMessage().c_str());
        return 1;
    }
    int received = 0;
    // sigwait returns in normal code rather than in a signal handler, so printing and the long
    // work of Stop are allowed after it. The signals remain blocked from here on, so a second
    // SIGTERM or SIGINT does not cut the drain short.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "vorn-backend stops on signal %d\n", received);
    service.Stop();
    return 0;
}
