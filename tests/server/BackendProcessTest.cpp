/*
 * Runs the real vorn-backend program as a child process and checks it from outside: over HTTP,
 * through its output and exit status, and by the files it leaves. The common thread is durability:
 * a client saves a rising revision number, notes the last one answered with 204, and the process
 * is killed or stopped in the middle. A new process on the same data must then return at least
 * that revision. Other tests cover refused command lines, the web folder and file permissions.
 */
#include "platform/store/TempFolder.h"
#include "server/support/BackendProcess.h"
#include "server/support/RawConnection.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

namespace Vorn::Server {
namespace {

using Json = nlohmann::json;
using Testing::BackendProcess;

// A status of 0 means that no HTTP answer came, as when the process has been killed.
struct Answer {
    int status = 0;
    Json body;
};

// Makes one request on a connection of its own. The path is given without its leading slash, and
// the body is sent only with PUT. A method other than GET and PUT sends nothing and gives status
// 0.
Answer Request(int port, const std::string& method, const std::string& path, const Json& body = nullptr,
               const std::string& session = "") {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    httplib::Headers headers;
    if (!session.empty()) headers.emplace("X-VORN-HEADER", session);
    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (method == "GET") {
        result = client.Get("/" + path, headers);
    } else if (method == "PUT") {
        result = client.Put("/" + path, headers, body.dump(), "application/json");
    }
    if (!result) return {};
    // Exceptions are turned off, so a body that is not JSON, such as the empty one of a 204, gives
    // a discarded value. Check the status before reading fields: value() throws on anything that
    // is not an object.
    return {result->status, Json::parse(result->body, nullptr, false)};
}

// What SQLite's integrity check says of a database file: "ok" when it is whole.
std::string IntegrityOf(const std::filesystem::path& file) {
    // Both pointers start null, so the clean-up at the end is valid whichever step failed: SQLite
    // ignores a null statement and a null connection.
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    sqlite3_stmt* check = nullptr;
    // If any of the three steps fails, the verdict stays "cannot open". Only the first row is
    // read; for a damaged file it is the first problem found, which is enough to differ from "ok".
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
        // Copied into the string here, because SQLite's text is gone once the statement is
        // finalized.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(check);
    sqlite3_close(db);
    return verdict;
}

TEST(BackendProcessTest, StopsGracefullyOnSigtermAndSigint) {
    for (int signal : {SIGTERM, SIGINT}) {
        Testing::TempFolder folder;
        auto process = BackendProcess::Start({"--data", folder.Path().string()});
        ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
        EXPECT_EQ(Request((*process)->Port(), "GET", "health").status, 200);
        // Stop gives a wait status, not an exit code. WIFEXITED tells a normal exit from death by
        // the signal, and WEXITSTATUS means something only in the first case.
        const int status = (*process)->Stop(signal);
        EXPECT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
        // Read after the stop, so that the closing message is included.
        const std::string output = (*process)->Output();
        EXPECT_NE(output.find("GET /health 200"), std::string::npos) << output;
        EXPECT_NE(output.find("vorn-backend stopped"), std::string::npos) << output;
    }
}

TEST(BackendProcessTest, ABadCommandLineIsRefusedWithAReason) {
    Testing::TempFolder folder;
    const auto shortToken = folder.Path() / "short-token";
    // Five characters and a line end, well below the 16 that the token needs.
    Testing::TempFolder::Write(shortToken, "short\n");
    // Each case pairs a command line with a piece of the error that must come back. The piece
    // names the option or the cause, so a start that fails for some other reason does not pass.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--listen", "nonsense"}, "--listen"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--threads", "many"}, "--threads"},
        {{"--data", folder.Path().string(), "--db", "oracle"}, "Unknown database"},
        {{"--drain-seconds", "-1"}, "--drain-seconds"},
        {{"--max-connections", "0"}, "--max-connections"},
        {{"--metrics-token-file", (folder.Path() / "absent").string()}, "--metrics-token-file: cannot read"},
        {{"--metrics-token-file", shortToken.string()}, "at least 16 characters"},
        // A folder that cannot be served stops the start (exit code 1) rather than serving nothing.
        {{"--data", folder.Path().string(), "--web", (folder.Path() / "absent").string()},
         "(exit code 1): vorn-backend cannot start: The web folder \"" + (folder.Path() / "absent").string() +
             "\" cannot be read"},
        {{"--data", folder.Path().string(), "--web", folder.Path().string()},
         "(exit code 1): vorn-backend cannot start: The web folder \"" + folder.Path().string() + "\" has no index.html"},
    };
    for (const auto& [arguments, reason] : cases) {
        auto process = BackendProcess::Start(arguments);
        // Every case has at least one argument, so the first can label a failure.
        ASSERT_FALSE(process.Ok()) << arguments[0];
        EXPECT_NE(process.ErrorMessage().find(reason), std::string::npos) << process.ErrorMessage();
    }
}

TEST(BackendProcessTest, ServesTheWebFolderOfItsCommandLineBesideTheApi) {
    Testing::TempFolder data;
    Testing::TempFolder web;
    const std::string page = "<!doctype html><script src=\"vorn.js\"></script>";
    // The only file in the folder, which is why the output must speak of serving 1 file.
    Testing::TempFolder::Write(web / "index.html", page);
    auto process = BackendProcess::Start({"--data", data.Path().string(), "--web", web.Path().string()});
    ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
    httplib::Client client("127.0.0.1", (*process)->Port());
    client.set_connection_timeout(2);
    client.set_read_timeout(5);
    // The address of a folder, ending in a slash, is answered with its index.html.
    auto answer = client.Get("/play/");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, page);
    EXPECT_EQ(answer->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Serving files must not hide the API's own paths.
    EXPECT_EQ(Request((*process)->Port(), "GET", "health").status, 200);
    EXPECT_NE((*process)->Output().find("Serving 1 file of"), std::string::npos) << (*process)->Output();
}

// A process killed at a random moment while a client saves, again and again: every save it
// answered is there after a restart, and the database is whole.
class KilledDuringSavesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KilledDuringSavesTest, EveryAnsweredSaveSurvives) {
    // Declared outside the rounds, so that each new process opens the data the killed one left
    // behind.
    Testing::TestDatabase database(GetParam());
    const std::vector<std::string> arguments = {"--data", database.DataFolder().string(), "--db", database.DbSpec()};
    // A fixed seed gives the same series of delays on each run, though where in a save the kill
    // lands still varies.
    std::mt19937 random(12345);
    std::string session;
    int acknowledged = 0;
    for (int round = 0; round < 8; ++round) {
        auto process = BackendProcess::Start(arguments);
        ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
        const int port = (*process)->Port();
        // Registers in the first round only. Later rounds use the same session, so the
        // registration too has to survive the kills.
        if (session.empty()) session = Request(port, "GET", "user/register").body.value("sessionToken", "");
        ASSERT_FALSE(session.empty());

        auto stored = Request(port, "GET", "user/get", nullptr, session);
        ASSERT_EQ(stored.status, 200) << "round " << round;
        const std::string privateText = stored.body.value("privateData", "");
        // privateData is JSON kept as text inside the JSON answer, hence the second parse. It is
        // empty before the first save, which counts as revision 0.
        const int revision = privateText.empty() ? 0 : Json::parse(privateText).value("Revision", 0);
        // At least, not equal: the kill may come after a save was stored but before its answer
        // arrived. With 41 answered, finding 42 is right and finding 40 is a loss.
        EXPECT_GE(revision, acknowledged) << "round " << round << ": an answered save was lost";

        // Starts from the stored revision, so a round in which no save is answered still hands on
        // a true lower bound.
        std::atomic<int> lastAnswered{revision};
        std::atomic<bool> running{true};
        // The thread has its own copy of next, which it counts up, and reaches all else by
        // reference. It must therefore be joined before this round's variables go out of scope.
        std::thread saver([&, next = revision + 1]() mutable {
            // Bounded: the kill below ends it long before.
            for (int i = 0; i < 100000 && running; ++i, ++next) {
                const Json privateData = {{"Revision", next}, {"Pad", std::string(2000, 'p')}};
                auto answer = Request(port, "PUT", "user/get",
                                      {{"privateData", privateData.dump()}, {"publicData", R"({"Coins":1})"}}, session);
                // The kill usually shows here as status 0, which ends the loop.
                if (answer.status != 204) break;
                // Set only after the 204. Noting the number any earlier would claim saves that
                // were never confirmed.
                lastAnswered = next;
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(30, 150)(random)));
        (*process)->Stop(SIGKILL);
        // Only after the kill, so that the client is still saving when the process dies.
        running = false;
        saver.join();
        // Read after the join, when no more answers can be counted.
        acknowledged = lastAnswered;
    }
    // Each round checks the kill of the round before, so one more start is needed to check the
    // last.
    auto process = BackendProcess::Start(arguments);
    ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
    auto stored = Request((*process)->Port(), "GET", "user/get", nullptr, session);
    ASSERT_EQ(stored.status, 200);
    EXPECT_GE(Json::parse(stored.body.value("privateData", "{}")).value("Revision", 0), acknowledged);
    // Without this the test would also pass if no save had ever been answered.
    EXPECT_GT(acknowledged, 0);
    (*process)->Stop();

    // The process has been stopped by now, so nothing else is using the file while it is checked.
    if (GetParam() == "sqlite") {
        EXPECT_EQ(IntegrityOf(database.DataFolder() / "vorn-backend.sqlite"), "ok");
    }
}

// SIGTERM while a client saves and slow clients hold connections that would never finish a
// request: the process exits 0 well within its drain deadline, and every save it answered is
// stored.
class StoppedDuringSavesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(StoppedDuringSavesTest, ExitsWithinTheDrainDeadlineKeepingEveryAnsweredSave) {
    Testing::TestDatabase database(GetParam());
    // The limit for one request, 60 seconds, is far beyond the drain time of 3, so it cannot be
    // what frees the slow connections during the stop.
    const std::vector<std::string> arguments = {"--data", database.DataFolder().string(), "--db", database.DbSpec(),
                                                "--drain-seconds", "3", "--request-seconds", "60"};
    auto process = BackendProcess::Start(arguments);
    ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
    const int port = (*process)->Port();
    const std::string session = Request(port, "GET", "user/register").body.value("sessionToken", "");
    ASSERT_FALSE(session.empty());
    std::vector<std::unique_ptr<Testing::RawConnection>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<Testing::RawConnection>(port));
        // Announces 1000 bytes of body and sends only 15. The thread below adds at most 600 single
        // spaces, which makes 615, so none of these requests is ever complete.
        slow.back()->Send("PUT /user/get HTTP/1.1\r\nHost: x\r\nX-VORN-HEADER: " + session +
                          "\r\nContent-Length: 1000\r\n\r\n{\"privateData\":");
    }
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        for (int i = 0; i < 600 && trickling; ++i) {
            // A byte about every 10 ms keeps the connections busy, so the server cannot simply
            // count them as idle.
            for (auto& connection : slow) connection->Send(" ");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::atomic<int> lastAnswered{0};
    std::atomic<bool> saving{true};
    std::thread saver([&] {
        for (int next = 1; next < 100000 && saving; ++next) {
            const Json privateData = {{"Revision", next}};
            auto answer = Request(port, "PUT", "user/get", {{"privateData", privateData.dump()}, {"publicData", "{}"}}, session);
            if (answer.status != 204) break;
            lastAnswered = next;
        }
    });
    // Gives the client time to have saves answered before the signal; the check on lastAnswered
    // further down depends on it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto begin = std::chrono::steady_clock::now();
    // Both threads are still sending at this point, so the signal meets saves in flight as well as
    // unfinished requests.
    const int status = (*process)->Stop(SIGTERM);
    const auto took = std::chrono::steady_clock::now() - begin;
    saving = false;
    saver.join();
    trickling = false;
    // Joined while the connections still exist, since the thread uses them by reference. A thread
    // destroyed without a join would end the whole test program.
    trickle.join();
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Shorter than the drain time itself: the process must not sit out its deadline because of
    // clients that never finish.
    EXPECT_LT(took, std::chrono::seconds(3));
    EXPECT_NE((*process)->Output().find("vorn-backend stopped: every request in flight was answered"), std::string::npos)
        << (*process)->Output();
    // Some save must have been answered, or the comparison after the restart would prove nothing.
    ASSERT_GT(lastAnswered.load(), 0);

    auto again = BackendProcess::Start(arguments);
    ASSERT_TRUE(again.Ok()) << again.ErrorMessage();
    auto stored = Request((*again)->Port(), "GET", "user/get", nullptr, session);
    ASSERT_EQ(stored.status, 200);
    // The stored revision may be higher, if a save was stored but its answer never reached the
    // client.
    EXPECT_GE(Json::parse(stored.body.value("privateData", "{}")).value("Revision", 0), lastAnswered.load());
}

// Runs the test once for each kind of storage and uses the kind as the test's name, so a kind may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Storages, StoppedDuringSavesTest, ::testing::ValuesIn(Testing::TestStorageKinds()),
                         [](const auto& info) { return info.param; });
// Many players saving at once, so that their saves share commits, killed again and again: each
// player finds every save that was answered to it, and the file is whole.
TEST(KilledDuringGroupCommitsTest, EveryAnsweredSaveOfEveryPlayerSurvives) {
    constexpr int Players = 24;
    Testing::TempFolder folder;
    // The 48 threads are twice the number of players, and the registration limit is raised well
    // above the 24 accounts that the first round makes in quick succession.
    const std::vector<std::string> arguments = {"--data", folder.Path().string(), "--threads", "48",
                                                "--register-per-minute", "1000"};
    std::mt19937 random(4242);
    std::vector<std::string> sessions;
    // Kept for each player separately. A total would hide one player's lost save behind another's
    // extra one.
    std::vector<int> acknowledged(Players, 0);
    for (int round = 0; round < 6; ++round) {
        auto process = BackendProcess::Start(arguments);
        ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
        const int port = (*process)->Port();
        // Fills the list in the first round only; after that the same accounts are used again.
        while (sessions.size() < Players) {
            sessions.push_back(Request(port, "GET", "user/register").body.value("sessionToken", ""));
            ASSERT_FALSE(sessions.back().empty());
        }
        std::vector<int> stored(Players, 0);
        for (int p = 0; p < Players; ++p) {
            auto answer = Request(port, "GET", "user/get", nullptr, sessions[static_cast<size_t>(p)]);
            ASSERT_EQ(answer.status, 200) << "round " << round;
            const std::string text = answer.body.value("privateData", "");
            stored[static_cast<size_t>(p)] = text.empty() ? 0 : Json::parse(text).value("Revision", 0);
            EXPECT_GE(stored[static_cast<size_t>(p)], acknowledged[static_cast<size_t>(p)])
                << "round " << round << ", player " << p << ": an answered save was lost";
        }
        std::atomic<bool> running{true};
        // Created at its full size, because atomics can be neither copied nor moved and so the
        // vector could not grow. Each thread writes only its own player's element.
        std::vector<std::atomic<int>> answered(Players);
        std::vector<std::thread> savers;
        for (int p = 0; p < Players; ++p) {
            // Set before the thread starts, so a player with no answered save in this round keeps
            // the revision just read.
            answered[static_cast<size_t>(p)] = stored[static_cast<size_t>(p)];
            // The player number is copied, because the loop goes on changing it while the thread
            // runs. The rest is shared by reference until the joins below.
            savers.emplace_back([&, p] {
                httplib::Client client("127.0.0.1", port);
                // Each player keeps one connection open for all its saves, so they follow each
                // other without a new connection each time.
                client.set_keep_alive(true);
                client.set_connection_timeout(2);
                client.set_read_timeout(5);
                const httplib::Headers headers = {{"X-VORN-HEADER", sessions[static_cast<size_t>(p)]}};
                // Bounded: the kill below ends it long before.
                for (int next = stored[static_cast<size_t>(p)] + 1, i = 0; i < 100000 && running; ++i, ++next) {
                    const Json privateData = {{"Revision", next}, {"Pad", std::string(500, 'p')}};
                    const Json body = {{"privateData", privateData.dump()}, {"publicData", R"({"Coins":1})"}};
                    auto result = client.Put("/user/get", headers, body.dump(), "application/json");
                    // An empty result means that the connection broke, as it does at the kill.
                    // That save is not counted, whether or not it was stored.
                    if (!result || result->status != 204) break;
                    answered[static_cast<size_t>(p)] = next;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 300)(random)));
        (*process)->Stop(SIGKILL);
        running = false;
        for (auto& saver : savers) saver.join();
        // All savers are joined by now, so these are the final numbers of the round.
        for (int p = 0; p < Players; ++p) acknowledged[static_cast<size_t>(p)] = answered[static_cast<size_t>(p)];
    }
    // Checked before the next start, on the file just as the last kill left it.
    EXPECT_EQ(IntegrityOf(folder.Path() / "vorn-backend.sqlite"), "ok");
    auto process = BackendProcess::Start(arguments);
    ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
    int total = 0;
    for (int p = 0; p < Players; ++p) {
        auto answer = Request((*process)->Port(), "GET", "user/get", nullptr, sessions[static_cast<size_t>(p)]);
        ASSERT_EQ(answer.status, 200);
        const int revision = Json::parse(answer.body.value("privateData", "{}")).value("Revision", 0);
        EXPECT_GE(revision, acknowledged[static_cast<size_t>(p)]) << "player " << p;
        total += acknowledged[static_cast<size_t>(p)];
    }
    // The revisions must add up to more than 24, so on average a player had more than one save
    // answered and the test did not pass on idle clients.
    EXPECT_GT(total, Players);
}

// A standalone backend under the common umask 022 keeps what it writes to its own user: the data
// folder it makes 0700, the database, its WAL and shared memory, and the server key 0600; files
// an earlier version left readable are made private on the next start.
TEST(BackendFilesTest, TheDataFolderAndItsFilesArePrivateWhateverTheUmask) {
    // A child process inherits the umask, so setting it here sets it for the backend as well.
    const mode_t before = ::umask(022);
    Testing::TempFolder folder;
    // Neither "made" nor "data" exists yet, so the backend has to create both, and both are
    // checked.
    const auto data = folder.Path() / "made" / "data";
    // The order matters: the first three entries are the database's own files, and the loop below
    // widens exactly those by index.
    const std::vector<std::string> files = {"vorn-backend.sqlite", "vorn-backend.sqlite-wal", "vorn-backend.sqlite-shm",
                                            "server.key"};
    auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        // A missing file gives -1, which no real mode equals, so it fails the check and shows as
        // missing in the message.
        return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
    };
    // The first pass checks files as the backend creates them, the second the same files after
    // they were opened up to others.
    for (const bool widenedFirst : {false, true}) {
        if (widenedFirst) {
            // Done while no process is running, so only the next start can put the modes right.
            for (const auto& file : {files[0], files[1], files[2]}) ::chmod((data / file).c_str(), 0644);
        }
        auto process = BackendProcess::Start({"--data", data.string()});
        ASSERT_TRUE(process.Ok()) << process.ErrorMessage();
        const std::string session = Request((*process)->Port(), "GET", "user/register").body.value("sessionToken", "");
        const Json privateData = {{"Revision", widenedFirst ? 2 : 1}};
        // The modes are read after a registration and a save, so the database has been written to,
        // and while the process still runs, so its WAL and shared-memory files are there.
        EXPECT_EQ(Request((*process)->Port(), "PUT", "user/get",
                          {{"privateData", privateData.dump()}, {"publicData", "{}"}}, session)
                      .status,
                  204);
        for (const auto& folderMade : {folder.Path() / "made", data}) {
            EXPECT_EQ(mode(folderMade), 0700) << folderMade << (widenedFirst ? " (restart)" : "");
        }
        for (const auto& file : files) EXPECT_EQ(mode(data / file), 0600) << file << (widenedFirst ? " (restart)" : "");
        // Killed, so that the WAL and shared-memory files stay for the second start to find.
        (*process)->Stop(SIGKILL);
    }
    ::umask(before);
}

// Gives the kill test the same storage kinds, and the same naming, as the test of the graceful
// stop.
INSTANTIATE_TEST_SUITE_P(Storages, KilledDuringSavesTest, ::testing::ValuesIn(Testing::TestStorageKinds()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Vorn::Server
