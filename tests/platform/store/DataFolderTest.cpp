/*
 * Exercises the choice, creation and tightening of the data folder against real folders on disk.
 * Permission bits are read back with stat, so what counts is the state of the file system and not
 * what a call reports. The umask belongs to the whole process, so the test that varies it does so
 * through a scope object that puts the old one back. Where messages matter, a LogCapture is made
 * just before the call under test, and its counts then cover that call alone.
 */
#include "platform/store/DataFolder.h"

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Vorn::Platform::DataFolder;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;

// The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type. The
// struct starts zeroed, so a path that cannot be read gives 0, which matches none of the modes
// expected here.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(DataFolderTest, DefaultPathFollowsXdgDataHomeThenTheHomeFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // Null stands for an unset variable and gives the same result as an empty one: the home folder
    // is used. An absolute XDG_DATA_HOME is enough by itself, even with no home.
    const Case cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/vorn"},
        {nullptr, "/home/ann", "/home/ann/.local/share/vorn"},
        {"", "/home/ann", "/home/ann/.local/share/vorn"},
        // A relative XDG_DATA_HOME is invalid: never a folder that moves with the working directory.
        {"relative/data", "/home/ann", "/home/ann/.local/share/vorn"},
        {"/data/xdg", nullptr, "/data/xdg/vorn"},
    };
    for (const auto& c : cases) {
        auto path = DataFolder::DefaultPath(c.xdgDataHome, c.home);
        ASSERT_TRUE(path) << c.expected;
        EXPECT_EQ(path->string(), c.expected);
    }
    // With no absolute base left there is no path at all, rather than one relative to the working
    // directory.
    EXPECT_FALSE(DataFolder::DefaultPath(nullptr, nullptr));
    EXPECT_FALSE(DataFolder::DefaultPath("relative", "also/relative"));
}

TEST(DataFolderTest, CreatesMissingFoldersForTheUserAlone) {
    Vorn::Testing::TempFolder folder;
    // Widened first, so that the last mode check would show it if Create changed a folder that was
    // already there.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const auto target = folder / "share" / "vorn";

    ASSERT_TRUE(DataFolder::Create(target));
    EXPECT_EQ(Mode(folder / "share"), 0700u);
    EXPECT_EQ(Mode(target), 0700u);
    EXPECT_EQ(Mode(folder.Path()), 0755u);
    // Creating it again is fine.
    EXPECT_TRUE(DataFolder::Create(target));
}

// Sets the process's umask for a scope.
class Umask {
public:
    // umask returns the mask it replaces, which is the only way to learn the old value for the
    // destructor.
    explicit Umask(mode_t mask) : _old(::umask(mask)) {}
    ~Umask() { ::umask(_old); }

private:
    mode_t _old;
};

TEST(DataFolderTest, FoldersAndFilesAreTheUsersAloneWhateverTheUmask) {
    // 0277 takes away even the owner's write bit: a plain mkdir with 0700 would give 0700 & ~0277
    // = 0500, and an ordinary user could not then make "vorn" inside "share". Modes must therefore
    // be set explicitly, not left to the creating call.
    for (mode_t mask : {0000, 0022, 0077, 0277}) {
        SCOPED_TRACE(mask);
        Vorn::Testing::TempFolder folder;
        const auto target = folder / "share" / "vorn";
        {
            Umask umask(mask);
            ASSERT_TRUE(DataFolder::Create(target));
            // The flags hold no O_CREAT and the file does not exist yet, so OpenPrivateFile has to
            // add the creation itself.
            const int fd = DataFolder::OpenPrivateFile(target / "backend.log", O_WRONLY | O_APPEND);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
        EXPECT_EQ(Mode(folder / "share"), 0700u);
        EXPECT_EQ(Mode(target), 0700u);
        EXPECT_EQ(Mode(target / "backend.log"), 0600u);
    }
}

TEST(DataFolderTest, MakePrivateTightensTheFolderAndItsFilesButNotWhatLinksPointTo) {
    Vorn::Testing::TempFolder folder;
    Vorn::Testing::TempFolder outside;
    const auto data = folder / "data";
    ASSERT_TRUE(DataFolder::Create(data));
    for (const char* name : {"purchase-store.json", "vorn-backend.sqlite", "prefs.sqlite3"})
        Vorn::Testing::TempFolder::Write(data / name, "x");
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((data / "purchase-store.json").c_str(), 0644), 0);
    ASSERT_EQ(::chmod((data / "vorn-backend.sqlite").c_str(), 0666), 0);
    // Already private, so it adds no message to the count below.
    ASSERT_EQ(::chmod((data / "prefs.sqlite3").c_str(), 0600), 0);
    Vorn::Testing::TempFolder::Write(outside / "shared.txt", "y");
    ASSERT_EQ(::chmod((outside / "shared.txt").c_str(), 0644), 0);
    // chmod follows symbolic links, so a pass over the folder that did not skip links would change
    // shared.txt outside it.
    std::filesystem::create_symlink(outside / "shared.txt", data / "link");
    LogCapture capture;

    DataFolder::MakePrivate(data);

    EXPECT_EQ(Mode(data), 0700u);
    for (const char* name : {"purchase-store.json", "vorn-backend.sqlite", "prefs.sqlite3"}) EXPECT_EQ(Mode(data / name), 0600u) << name;
    EXPECT_EQ(Mode(outside / "shared.txt"), 0644u) << "a link is not followed";
    EXPECT_EQ(capture.CountContaining(LogLevel::Info, "private"), 3) << "the folder and the two loose files";
    // Once private, nothing more to do.
    DataFolder::MakePrivate(data);
    EXPECT_EQ(capture.CountContaining(LogLevel::Info, "private"), 3);
}

TEST(DataFolderTest, RefusesAPathThroughAFile) {
    Vorn::Testing::TempFolder folder;
    Vorn::Testing::TempFolder::Write(folder / "share", "not a folder");
    LogCapture capture;

    auto created = DataFolder::Create(folder / "share" / "vorn");

    ASSERT_FALSE(created);
    // The message names both the path that was asked for and the component that stopped it.
    const std::string expected = "Could not create data folder " + (folder / "share" / "vorn").string() + ": " +
                                 (folder / "share").string() + ": not a folder";
    EXPECT_EQ(created.ErrorMessage(), expected);
    EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);
}

}  // namespace
