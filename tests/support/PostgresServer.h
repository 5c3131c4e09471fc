#pragma once

#include "platform/Result.h"

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Testing {

// A private PostgreSQL server for tests and benchmarks: a fresh cluster in a temporary folder,
// reachable only through a Unix socket in that folder (TCP is off), run by an unprivileged account
// (the "postgres" account when the caller is root, the caller otherwise). The server stops and its
// folder is removed when the object goes, and also when the process that started it ends in any
// other way (a crash, a kill on a time-out): a small supervisor shell owns the server and watches a
// pipe that closes with this process.
//
// initdb costs about a second, so the first server of a build keeps a copy of its fresh cluster in
// the build folder and later servers start from that copy.
class PostgresServer {
public:
    struct Options {
        // Off for tests (no fsync, no full page writes, commits not waited for); on for benchmark
        // figures, which should show what a real deployment pays.
        bool durable = false;
        int maxConnections = 100;
    };

    // The role every connection uses; it owns every database of the server.
    static constexpr std::string_view Role = "vorn";

    static Platform::Result<std::unique_ptr<PostgresServer>> Start(const Options& options);
    static Platform::Result<std::unique_ptr<PostgresServer>> Start() { return Start(Options{}); }

    // The server the tests of one process share, started on first use and stopped at exit. When it
    // cannot start, every call answers the same error.
    static Platform::Result<PostgresServer*> Shared();

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;
    ~PostgresServer();

    // A connection URI that libpq and the backend's `--db` accept.
    std::string Uri(std::string_view database) const;

    // A new, empty database of its own; answers its name. Tests that share a server stay apart this way.
    Platform::Result<std::string> CreateDatabase();

    // The files that hold what `database` stores: its own folder and the write-ahead log, after a
    // checkpoint has written everything committed into them. For tests that search them.
    std::vector<std::filesystem::path> Files(std::string_view database) const;

    const std::filesystem::path& Folder() const { return _folder; }
    // The folder of the server's programs (postgres, initdb, pgbench, ...).
    static Platform::Result<std::filesystem::path> Programs();
    // The end of the server's own log, for failure messages.
    std::string LogTail() const;

private:
    PostgresServer(std::filesystem::path folder, pid_t supervisor, int pipe);
    void Stop();

    std::filesystem::path _folder;
    pid_t _supervisor = -1;
    int _pipe = -1;
    pid_t _owner = -1;
    std::atomic<int> _databases{0};
};

}  // namespace Vorn::Testing
