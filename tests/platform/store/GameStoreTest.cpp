/*
 * Opens the game's store on real folders and checks what survives restarts, lost keys, damaged
 * files and a second copy. Most values are kept as plain text in a SQLite database, while
 * login.secret and fbtoken are sealed under a key from a separate file. The store holds a lock for
 * as long as it lives, so the tests destroy one before they open the next on the same folder.
 * Faults are prepared directly in the files, and the outcome is read from the store, the returned
 * error and the log.
 */
#include "platform/store/GameStore.h"

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using Vorn::Platform::GameStore;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Platform::SqlitePreferenceStore;
using Vorn::Testing::TempFolder;
using Entries = std::vector<std::pair<std::string, std::string>>;

unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Gives each test its own temporary folder. The data folder inside it does not exist at first, so
// opening the store has to create it.
class GameStoreTest : public ::testing::Test {
protected:
    // For tests that expect success: a failed open is recorded with its message and gives null,
    // which the caller must check. Tests that expect a refusal call GameStore::Open directly.
    std::unique_ptr<GameStore> Open() {
        auto opened = GameStore::Open(dataDir);
        if (!opened) {
            ADD_FAILURE() << opened.ErrorMessage();
            return nullptr;
        }
        return std::move(opened).Value();
    }

    TempFolder folder;
    // Built from folder, which therefore has to be declared first.
    std::filesystem::path dataDir = folder / "data" / "vorn";
};

// Closing the inner scope ends the first store, so everything after it is read from disk by a new
// one.
TEST_F(GameStoreTest, KeepsGameStateAndSealsTheTwoCredentialsAcrossRestarts) {
    {
        auto game = Open();
        ASSERT_TRUE(game);
        auto& store = game->Store();
        ASSERT_TRUE(store.Set("coins", R"({"v":150000})"));
        ASSERT_TRUE(store.Set("login.secret", R"({"v":"s3cr3t-of-the-account"})"));
        ASSERT_TRUE(store.Set("fbtoken", R"({"v":"EAAB-facebook-token"})"));
    }
    EXPECT_EQ(Mode(dataDir), 0700u);
    EXPECT_EQ(Mode(dataDir / "store.key"), 0600u);
    EXPECT_EQ(Mode(dataDir / "prefs.sqlite3"), 0600u) << "the player's state is as private as its key";

    auto game = Open();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Store().Get("coins"), R"({"v":150000})");
    EXPECT_EQ(game->Store().Get("login.secret"), R"({"v":"s3cr3t-of-the-account"})");
    EXPECT_EQ(game->Store().Get("fbtoken"), R"({"v":"EAAB-facebook-token"})");
    // Dump lists the entries by key and hides the two credentials, while Get above returns them in
    // clear.
    EXPECT_EQ(game->Store().Dump(),
              (Entries{{"coins", R"({"v":150000})"}, {"fbtoken", "<protected>"}, {"login.secret", "<protected>"}}));
    // The game store is closed before its database is opened a second time below.
    game.reset();

    // Opens the same database without the sealing layer and so shows what is really stored: coins
    // in clear, the credentials not.
    auto raw = SqlitePreferenceStore::Open(dataDir / "prefs.sqlite3");
    ASSERT_TRUE(raw);
    EXPECT_EQ((*raw)->Get("coins"), R"({"v":150000})");
    for (const auto& [key, value] : (*raw)->Dump()) {
        // Only a fragment of each secret is searched for, so a value stored with some prefix or
        // wrapping would be found too.
        EXPECT_EQ(value.find("s3cr3t"), std::string::npos) << key;
        EXPECT_EQ(value.find("EAAB"), std::string::npos) << key;
    }
}

TEST_F(GameStoreTest, ALostKeyCostsOnlyTheCredentials) {
    {
        auto game = Open();
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->Store().Set("coins", R"({"v":42})"));
        ASSERT_TRUE(game->Store().Set("login.secret", R"({"v":"s3cr3t"})"));
    }
    // Without its key the sealed value cannot be recovered, but the database around it stays
    // intact.
    std::filesystem::remove(dataDir / "store.key");
    LogCapture capture;

    auto game = Open();
    ASSERT_TRUE(game);
    // Plain values do not depend on the key and must survive its loss.
    EXPECT_EQ(game->Store().Get("coins"), R"({"v":42})");
    // An unreadable credential looks like one that was never set, so a caller needs no separate
    // case for it.
    EXPECT_EQ(game->Store().Get("login.secret"), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Protected value of login.secret cannot be read; it is treated as absent"), 1);
    // Making a new key is normal for a new folder. It earns a warning here because the database
    // already holds protected values.
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Created a new key file " + (dataDir / "store.key").string() +
                                " although preference store " + (dataDir / "prefs.sqlite3").string() +
                                " holds protected values: they were sealed under a key that is gone and cannot be opened"),
              1);

    // Writing again seals the value under the new key, which makes the entry readable once more.
    ASSERT_TRUE(game->Store().Set("login.secret", R"({"v":"new-secret"})"));
    EXPECT_EQ(game->Store().Get("login.secret"), R"({"v":"new-secret"})");
}

TEST_F(GameStoreTest, ReportsWhatKeepsItFromOpening) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& dataDir);
        const char* errorFragment;
    };
    const Case cases[] = {
        {"data folder is a file",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir.parent_path());
             // Puts a plain file at the very path where the data folder should be.
             TempFolder::Write(dir, "x");
         },
         "Could not create data folder"},
        {"key file is damaged",
         [](const std::filesystem::path& dir) {
             std::filesystem::create_directories(dir);
             // The text "short" is 5 bytes long, the number the expected message names. A key of
             // the wrong length is an error and is not replaced by a new one, unlike a missing
             // key.
             TempFolder::Write(dir / "store.key", "short");
         },
         "holds 5 bytes instead of 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so the damage of one cannot reach the next.
        TempFolder caseFolder;
        const auto dir = caseFolder / "vorn";
        c.prepare(dir);
        LogCapture capture;

        auto opened = GameStore::Open(dir);

        ASSERT_FALSE(opened);
        EXPECT_NE(opened.ErrorMessage().find(c.errorFragment), std::string::npos) << opened.ErrorMessage();
        EXPECT_EQ(capture.CountContaining(LogLevel::Error, c.errorFragment), 1);
    }
}

TEST_F(GameStoreTest, ASecondOpenOfTheSameFolderIsRefusedWhileTheFirstLives) {
    auto first = Open();
    ASSERT_TRUE(first);
    LogCapture capture;
    // The first store is still open, so the lock must refuse this one even within the same
    // process.
    auto second = GameStore::Open(dataDir);
    ASSERT_FALSE(second);
    const std::string expected = "The data folder " + dataDir.string() +
                                 " is in use by another running copy of the game (it holds " +
                                 (dataDir / "prefs.lock").string() + "); only one copy may use a data folder at a time";
    EXPECT_EQ(second.ErrorMessage(), expected);
    EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);

    // Destroying the store releases the lock, and the same folder opens again.
    first.reset();
    EXPECT_TRUE(Open()) << "the lock goes with the store";
}

TEST_F(GameStoreTest, ADamagedDatabaseIsSetAsideAndAFreshOneStarts) {
    struct Case {
        const char* name;
        void (*damage)(const std::filesystem::path& database);
    };
    const Case cases[] = {
        {"not a database", [](const std::filesystem::path& db) { TempFolder::Write(db, std::string(4096, 'z')); }},
        {"a table of another shape",
         [](const std::filesystem::path& db) {
             // Opening once creates a valid database with its prefs table, which is then altered
             // through SQLite itself.
             auto raw = SqlitePreferenceStore::Open(db);
             ASSERT_TRUE(raw);
             // Closes the store before the file is opened again through the plain SQLite
             // interface.
             raw->reset();
             sqlite3* handle = nullptr;
             ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
             // The file is still a sound database and the table has the right name; only its
             // columns differ from what the store creates.
             ASSERT_EQ(sqlite3_exec(handle, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT, value INTEGER)", nullptr,
                                    nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(handle);
         }},
        {"a trigger that refuses writes",
         [](const std::filesystem::path& db) {
             auto raw = SqlitePreferenceStore::Open(db);
             ASSERT_TRUE(raw);
             raw->reset();
             sqlite3* handle = nullptr;
             ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
             // Here the table keeps its shape and can be read. Only an insert fails, so reading
             // alone would not reveal this damage.
             ASSERT_EQ(sqlite3_exec(handle,
                                    "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END",
                                    nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(handle);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder caseFolder;
        const auto dir = caseFolder / "vorn";
        std::filesystem::create_directories(dir);
        const auto database = dir / "prefs.sqlite3";
        c.damage(database);
        // Read before the store opens, so the file set aside can be compared with the original
        // byte for byte.
        const std::string damagedBytes = TempFolder::Read(database);
        LogCapture capture;

        auto opened = GameStore::Open(dir);
        ASSERT_TRUE(opened) << opened.ErrorMessage();
        // The replacement must be empty and, as the next line shows, writable.
        EXPECT_TRUE((*opened)->Store().Dump().empty());
        EXPECT_TRUE((*opened)->Store().Set("coins", R"({"v":1})"));

        std::vector<std::filesystem::path> aside;
        // Looks for the file set aside by its prefix, since the rest of the name is not fixed
        // here. SQLite's -wal and -shm companions may carry the same prefix and are left out, so
        // that one database counts once.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
                entry.path().extension() != ".sqlite3-wal")
                if (!entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                    aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(TempFolder::Read(aside[0]), damagedBytes) << "nothing of the damaged file is lost";
        // The log line gives the new name of the damaged file, so a user can find the old data
        // again.
        EXPECT_EQ(capture.Count(LogLevel::Error, "Preference store " + database.string() +
                                                     " is damaged; it was set aside as " + aside[0].string() +
                                                     " and a new one is started"),
                  1);
    }
}

}  // namespace
