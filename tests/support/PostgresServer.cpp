/*
 * Runs a throwaway PostgreSQL server for tests on a Unix socket in its own temporary folder. Start
 * picks the programs and the account, fills the data folder from a cached cluster or with initdb,
 * then spawns a shell supervisor that runs the server, and polls until connections are accepted.
 * The write end of a pipe to the supervisor is the lifeline: Stop closes it, and so does the
 * kernel when the test process dies, and either way the server shuts down. CreateDatabase and
 * Files talk to the server over short libpq connections through the same folder.
 */
#include "support/PostgresServer.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Vorn::Testing {
namespace {

namespace fs = std::filesystem;
using Platform::Result;
using Platform::Status;
using Clock = std::chrono::steady_clock;

// initdb takes about a second on a quiet machine; the bounds leave room for a busy CI machine.
constexpr auto InitdbTimeout = std::chrono::seconds(120);
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr auto StopTimeout = std::chrono::seconds(30);
// Both WaitFor and the readiness loop in Start sleep this long between checks, so it bounds how
// late they notice a change.
constexpr auto PollInterval = std::chrono::milliseconds(10);

// Raise when the options given to initdb change, so that no build starts from an old copy.
constexpr int ClusterFormat = 1;

// Owns the server and its folder. It ends when the test process closes the pipe on standard
// input, or ends itself: it then stops the server with a fast shutdown and removes the folder.
// When the server ends first (a bad start), it leaves a marker with the exit status and keeps the
// folder, with the log, until the pipe closes.
constexpr const char* SupervisorScript = R"sh(folder=$1; shift
exec 3<&0 </dev/null
"$@" 3<&- &
server=$!
{ while read -r _ <&3; do :; done; [ -e "$folder/exited" ] || kill -INT "$server" 2>/dev/null; } &
exec 3<&-
wait "$server"
echo "$?" > "$folder/exited"
wait
rm -rf "$folder"
)sh";

// Who the server and initdb run as. With switchUser false the ids are not applied: Spawn keeps the
// current user and CopyTree leaves ownership alone, which is why a default Account serves for a
// plain copy.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    bool switchUser = false;
};

// The reason comes from errno as it stands when this runs; ENOMEM after a failed fork gives "fork:
// Cannot allocate memory".
std::string Errno(std::string_view what) { return fmt::format("{}: {}", what, std::strerror(errno)); }

// The current user when not root, otherwise the account "postgres". Only the numeric ids leave
// this function, because the strings in the passwd entry point into the local buffer.
Result<Account> ServerAccount() {
    if (::geteuid() != 0) return Account{::geteuid(), ::getegid(), false};
    // PostgreSQL refuses to run as root.
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwnam_r("postgres", &entry, buffer, sizeof buffer, &found) != 0 || !found) {
        return Result<Account>::Failure(
            "running as root, the PostgreSQL server needs the unprivileged account \"postgres\" "
            "(the Debian package postgresql makes it; scripts/install-deps installs that package)");
    }
    return Account{found->pw_uid, found->pw_gid, true};
}

// Debian keeps the server programs outside PATH, one folder per major version; the newest wins.
Result<fs::path> ProgramFolder() {
    std::optional<fs::path> best;
    // Below any parsed version, so that even a folder whose name parses as 0 can be chosen when
    // nothing better exists.
    long bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (::access((bin / "postgres").c_str(), X_OK) != 0 || ::access((bin / "initdb").c_str(), X_OK) != 0) continue;
        // Versions compare as numbers, since as text "9" would beat "15". Parsing stops at the
        // first non-digit, so "9.6" counts as 9.
        const long version = std::strtol(entry.path().filename().c_str(), nullptr, 10);
        if (version > bestVersion) {
            bestVersion = version;
            best = bin;
        }
    }
    if (!best) {
        return Result<fs::path>::Failure(
            "no PostgreSQL server programs in /usr/lib/postgresql/*/bin "
            "(scripts/install-deps installs the package postgresql)");
    }
    return *best;
}

// Starts a program as `account` with `in` as standard input and `out` as standard output and error.
// Between fork and exec only async-signal-safe calls happen: the test process may have threads.
Result<pid_t> Spawn(const std::vector<std::string>& args, const Account& account, const fs::path& workFolder,
                    int in, int out) {
    // The argument array and the folder string are built before the fork because allocating memory
    // in the child could deadlock on a lock held by another thread. The pointers refer to the
    // strings in args, which must outlive the exec.
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string cwd = workFolder.string();
    const pid_t pid = ::fork();
    if (pid < 0) return Result<pid_t>::Failure(Errno("fork"));
    if (pid == 0) {
        const int input = in >= 0 ? in : ::open("/dev/null", O_RDONLY);
        // Copies made by dup2 do not carry close-on-exec, so the log and the pipe, both opened
        // with O_CLOEXEC, still reach the new program as descriptors 0 to 2.
        if (::dup2(input, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(127);
        // Nothing else of the test process (sockets, database files) may live on in the server,
        // nor its blocked or ignored signals (the server is stopped by one).
        ::close_range(3U, ~0U, 0);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGPIPE, SIGCHLD}) ::signal(signal, SIG_DFL);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The chdir comes afterwards, so the account itself must be able to enter the
        // folder.
        if (account.switchUser && (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0)) {
            constexpr char message[] = "could not switch to the server's account\n";
            [[maybe_unused]] auto written = ::write(2, message, sizeof message - 1);
            ::_exit(127);
        }
        if (::chdir(cwd.c_str()) != 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        constexpr char message[] = "could not start the program\n";
        [[maybe_unused]] auto written = ::write(2, message, sizeof message - 1);
        ::_exit(127);
    }
    // A pid means only that the fork worked. A failure in the child shows up later as exit status
    // 127, with a message in the output file if the account switch or the exec failed.
    return pid;
}

// The exit status, or nothing when the process still runs after `timeout`.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The raw wait status, to be read with WIFEXITED and WEXITSTATUS. The process is checked
        // before the deadline, so one that has already ended is reaped even with a timeout of
        // zero.
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        // When waitpid itself fails, -1 stands in for a status. Its low seven bits are all set, so
        // WIFEXITED is false and InitCluster reports a failure.
        if (done < 0 && errno != EINTR) return -1;
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(PollInterval);
    }
}

// Keeps the last `size` bytes, where the cause of a failure usually stands. A file that cannot be
// opened gives an empty string.
std::string Tail(const fs::path& file, size_t size = 2000) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.size() > size) text.erase(0, text.size() - size);
    return text;
}

Result<int> OpenLog(const fs::path& file, const Account& account) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Result<int>::Failure(Errno("cannot open " + file.string()));
    if (account.switchUser && ::fchown(fd, account.uid, account.gid) != 0) {
        ::close(fd);
        return Result<int>::Failure(Errno("cannot hand over " + file.string()));
    }
    return fd;
}

Status InitCluster(const fs::path& programs, const Account& account, const fs::path& folder, const fs::path& data) {
    auto log = OpenLog(folder / "initdb.log", account);
    if (!log) return Status::Failure(log.ErrorMessage());
    // The cluster uses "trust", so the role connects without a password; access rests on the
    // socket's permissions. The C locale keeps sorting independent of the machine's settings.
    auto pid = Spawn({(programs / "initdb").string(), "-D", data.string(), "-U", std::string(PostgresServer::Role),
                      "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                     account, folder, -1, *log);
    ::close(*log);
    if (!pid) return Status::Failure(pid.ErrorMessage());
    auto status = WaitFor(*pid, InitdbTimeout);
    // A timed-out initdb is killed and reaped before its log is read and before the caller removes
    // the folder it was writing to.
    if (!status) {
        ::kill(*pid, SIGKILL);
        ::waitpid(*pid, nullptr, 0);
        return Status::Failure("initdb did not finish in time: " + Tail(folder / "initdb.log"));
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return Status::Failure("initdb failed: " + Tail(folder / "initdb.log"));
    return {};
}

// On failure a partial tree stays behind; the callers remove it. lchown changes a symbolic link
// itself, not its target.
Status CopyTree(const fs::path& from, const fs::path& to, const Account& account) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive, ec);
    if (ec) return Status::Failure(fmt::format("cannot copy {} to {}: {}", from.string(), to.string(), ec.message()));
    if (account.switchUser) {
        if (::lchown(to.c_str(), account.uid, account.gid) != 0) return Status::Failure(Errno("cannot hand over " + to.string()));
        for (const auto& entry : fs::recursive_directory_iterator(to, ec)) {
            if (::lchown(entry.path().c_str(), account.uid, account.gid) != 0) {
                return Status::Failure(Errno("cannot hand over " + entry.path().string()));
            }
        }
        if (ec) return Status::Failure(fmt::format("cannot walk {}: {}", to.string(), ec.message()));
    }
    return {};
}

fs::path ClusterCopy(const fs::path& programs) {
    // The version is the name of the folder above bin: /usr/lib/postgresql/15/bin with format 1
    // gives "postgres-15-cluster-1". Clusters of different major versions are incompatible, so
    // they must not share a copy.
    return fs::path(VORN_TEST_CACHE_DIR) / fmt::format("postgres-{}-cluster-{}", programs.parent_path().filename().string(), ClusterFormat);
}

// Best effort: a later server only starts faster from the copy. Whole copies appear by rename, so
// servers starting at the same time never see half of one.
void KeepClusterCopy(const fs::path& data, const fs::path& copy) {
    std::error_code ec;
    if (fs::exists(copy, ec)) return;
    fs::create_directories(copy.parent_path(), ec);
    // The process id keeps test processes running at the same time from writing into the same
    // partial copy.
    const fs::path partial = copy.string() + fmt::format(".partial-{}", ::getpid());
    fs::remove_all(partial, ec);
    // The comma expression renames first and then tests ec. If another process has put its copy in
    // place meanwhile, the rename onto that non-empty folder fails and the partial copy is
    // dropped.
    if (CopyTree(data, partial, Account{}) && (fs::rename(partial, copy, ec), !ec)) return;
    fs::remove_all(partial, ec);
}

std::string PercentEncode(std::string_view text) {
    std::string out;
    // The unsigned type matters: isalnum is undefined for negative values, and bytes above 127
    // must print as two hex digits. "/tmp/a b" becomes "/tmp/a%20b".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

// Takes over the folder, the supervisor process and the pipe's write end. The recorded process id
// lets Stop recognise a forked child.
PostgresServer::PostgresServer(std::filesystem::path folder, pid_t supervisor, int pipe)
    : _folder(std::move(folder)), _supervisor(supervisor), _pipe(pipe), _owner(::getpid()) {}

PostgresServer::~PostgresServer() { Stop(); }

Result<std::unique_ptr<PostgresServer>> PostgresServer::Start(const Options& options) {
    using Failure = Result<std::unique_ptr<PostgresServer>>;
    auto programs = ProgramFolder();
    if (!programs) return Failure::Failure(programs.ErrorMessage());
    auto account = ServerAccount();
    if (!account) return Failure::Failure(account.ErrorMessage());

    // mkdtemp replaces the X characters in this string in place, so afterwards it holds the real
    // path.
    std::string pattern = (fs::temp_directory_path() / "vorn-pg-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Failure::Failure(Errno("cannot make a folder for the PostgreSQL server"));
    const fs::path folder = pattern;
    // The socket lives in the folder; its whole path must fit into a socket address.
    if ((folder / ".s.PGSQL.5432").string().size() >= sizeof(sockaddr_un{}.sun_path)) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return Failure::Failure("the temporary folder's path is too long for a Unix socket: " + folder.string());
    }
    // For failures before the server object exists; after that, the object's destructor does the
    // cleaning up.
    const auto fail = [&](const std::string& message) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        return Failure::Failure("the PostgreSQL server for tests did not start: " + message);
    };
    if (account->switchUser && ::chown(folder.c_str(), account->uid, account->gid) != 0) return fail(Errno("chown"));

    const fs::path data = folder / "data";
    const fs::path copy = ClusterCopy(*programs);
    std::error_code ec;
    if (fs::exists(copy, ec)) {
        if (auto copied = CopyTree(copy, data, *account); !copied) return fail(copied.ErrorMessage());
    } else {
        if (auto made = InitCluster(*programs, *account, folder, data); !made) return fail(made.ErrorMessage());
        // The copy is taken before the server first starts, while the data files are at rest;
        // files copied from a running server could be inconsistent.
        KeepClusterCopy(data, copy);
    }
    // PostgreSQL insists on a data folder that only its owner can enter.
    if (::chmod(data.c_str(), 0700) != 0) return fail(Errno("chmod"));

    auto log = OpenLog(folder / "server.log", *account);
    if (!log) return fail(log.ErrorMessage());
    // O_CLOEXEC matters on the write end: a program started elsewhere in the test process would
    // otherwise hold it open, and the supervisor would not see the end of input.
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ::close(*log);
        return fail(Errno("pipe"));
    }
    // After the script, sh takes the next argument as $0 and the folder as $1; the script shifts
    // that away and runs the rest as the server's command line. The empty listen_addresses turns
    // TCP off, leaving the socket in the folder given with -k.
    std::vector<std::string> args = {
        "/bin/sh", "-c", SupervisorScript, "vorn-postgres-supervisor", folder.string(),
        (*programs / "postgres").string(), "-D", data.string(), "-k", folder.string(),
        "-c", "listen_addresses=", "-c", "unix_socket_permissions=0700",
        "-c", fmt::format("max_connections={}", options.maxConnections), "-c", "shared_buffers=32MB"};
    // These settings give up surviving a crash of the operating system in exchange for speed,
    // which suits data that is thrown away.
    if (!options.durable) {
        for (const char* setting : {"fsync=off", "full_page_writes=off", "synchronous_commit=off"}) {
            args.push_back("-c");
            args.push_back(setting);
        }
    }
    auto supervisor = Spawn(args, *account, folder, pipe[0], *log);
    ::close(pipe[0]);
    ::close(*log);
    if (!supervisor) {
        ::close(pipe[1]);
        return fail(supervisor.ErrorMessage());
    }
    // From here on an early return destroys the object, and its Stop ends the supervisor and
    // removes the folder. The log tail is therefore read into the message first.
    std::unique_ptr<PostgresServer> server(new PostgresServer(folder, *supervisor, pipe[1]));

    const std::string host = folder.string();
    const char* keys[] = {"host", "dbname", "user", "connect_timeout", nullptr};
    const char* values[] = {host.c_str(), "postgres", Role.data(), "5", nullptr};
    const auto deadline = Clock::now() + StartTimeout;
    for (;;) {
        if (::PQpingParams(keys, values, 0) == PQPING_OK) return server;
        // The supervisor writes this marker when the server ends, so a bad start is reported at
        // once instead of after the full timeout.
        if (fs::exists(folder / "exited", ec)) {
            return Failure::Failure("the PostgreSQL server for tests ended at start: " + server->LogTail());
        }
        if (Clock::now() >= deadline) {
            return Failure::Failure("the PostgreSQL server for tests did not accept connections in time: " + server->LogTail());
        }
        std::this_thread::sleep_for(PollInterval);
    }
}

Result<PostgresServer*> PostgresServer::Shared() {
    // Initialised once, even with several threads calling. A failure is kept too, so later calls
    // return the same error without another attempt. The static keeps ownership; callers must not
    // delete the pointer.
    static const auto shared = Start();
    if (!shared) return Result<PostgresServer*>::Failure(shared.ErrorMessage());
    return shared->get();
}

Result<fs::path> PostgresServer::Programs() { return ProgramFolder(); }

std::string PostgresServer::Uri(std::string_view database) const {
    // The host is a folder, which libpq takes as the place of the Unix socket. It goes in the
    // query part, percent-encoded, because a path cannot stand in the authority part.
    return fmt::format("postgresql:///{}?host={}&user={}", database, PercentEncode(_folder.string()), Role);
}

namespace {

// One statement on the maintenance database; the first value of its answer.
Result<std::string> Maintenance(const fs::path& folder, const std::string& sql) {
    const std::string host = folder.string();
    const char* keys[] = {"host", "dbname", "user", nullptr};
    const char* values[] = {host.c_str(), "postgres", PostgresServer::Role.data(), nullptr};
    PGconn* connection = ::PQconnectdbParams(keys, values, 0);
    std::string error;
    std::string answer;
    if (::PQstatus(connection) != CONNECTION_OK) {
        error = ::PQerrorMessage(connection);
    } else {
        PGresult* result = ::PQexec(connection, sql.c_str());
        const auto status = ::PQresultStatus(result);
        // An answer without rows succeeds with an empty string, which Files reads as "no such
        // database".
        if (status == PGRES_TUPLES_OK && ::PQntuples(result) > 0) answer = ::PQgetvalue(result, 0, 0);
        else if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = ::PQresultErrorMessage(result);
        ::PQclear(result);
    }
    ::PQfinish(connection);
    if (!error.empty()) return Result<std::string>::Failure(error);
    return answer;
}

}  // namespace

Result<std::string> PostgresServer::CreateDatabase() {
    // The counter rises before the statement runs, so a failed creation uses up its number. CREATE
    // DATABASE is sent alone because it cannot run inside a transaction block.
    const std::string name = fmt::format("test_{}", ++_databases);
    auto made = Maintenance(_folder, "CREATE DATABASE " + name);
    if (!made) return Result<std::string>::Failure("cannot create a test database: " + made.ErrorMessage());
    return name;
}

std::vector<fs::path> PostgresServer::Files(std::string_view database) const {
    std::vector<fs::path> files;
    // The name is one of ours (CreateDatabase), never outside input.
    auto oid = Maintenance(_folder, fmt::format("CHECKPOINT; SELECT oid FROM pg_database WHERE datname = '{}'", database));
    if (!oid || oid->empty()) return files;
    std::error_code ec;
    // Oid 16384 leads to data/base/16384. The write-ahead log belongs to the whole cluster, so its
    // files can also hold records of other databases.
    for (const fs::path& folder : {_folder / "data" / "base" / *oid, _folder / "data" / "pg_wal"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    return files;
}

std::string PostgresServer::LogTail() const { return Tail(_folder / "server.log"); }

void PostgresServer::Stop() {
    // A child forked by a test inherits this object; only the process that started the server stops it.
    if (::getpid() != _owner || _supervisor < 0) return;
    ::close(_pipe);
    // On a normal stop the script has already removed the folder. Past the timeout the server is
    // killed by the pid on the first line of its pid file, since killing the shell alone would
    // leave it running.
    if (!WaitFor(_supervisor, StopTimeout)) {
        std::ifstream pidFile(_folder / "data" / "postmaster.pid");
        pid_t server = 0;
        if (pidFile >> server && server > 0) ::kill(server, SIGKILL);
        ::kill(_supervisor, SIGKILL);
        ::waitpid(_supervisor, nullptr, 0);
    }
    // Makes a second call return early, so the destructor after an explicit Stop does not close
    // the pipe's descriptor again.
    _supervisor = -1;
    std::error_code ec;
    fs::remove_all(_folder, ec);
}

}  // namespace Vorn::Testing
