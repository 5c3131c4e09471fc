/*
 * Checks where the data folder is placed and with which rights it is created. DefaultPath gets the
 * two environment values as arguments, so the cases need not change the process environment.
 * Create is run on real temporary folders, and the permission bits are read back from the file
 * system.
 */
#include "platform/store/DataFolder.h"

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Vorn::Platform::DataFolder;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;

// The struct starts zeroed, so a path that cannot be read gives 0, which matches none of the
// expected modes.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky.
    return info.st_mode & 07777;
}

TEST(DataFolderTest, DefaultPathFollowsXdgDataHomeThenTheHomeFolder) {
    // A null pointer stands for a variable that is not set. An empty XDG_DATA_HOME counts the
    // same, as the XDG rules ask.
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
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
    EXPECT_FALSE(DataFolder::DefaultPath(nullptr, nullptr));
    // Neither value is absolute, so there is no fallback left and no path is returned.
    EXPECT_FALSE(DataFolder::DefaultPath("relative", "also/relative"));
}

TEST(DataFolderTest, CreatesMissingFoldersForTheUserAlone) {
    Vorn::Testing::TempFolder folder;
    // Sets a known mode that differs from 0700, so the check below can tell whether Create touched
    // a folder that already existed.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const auto target = folder / "share" / "vorn";

    ASSERT_TRUE(DataFolder::Create(target));
    // The folder in between is new as well, so it gets the same private mode as the target.
    EXPECT_EQ(Mode(folder / "share"), 0700u);
    EXPECT_EQ(Mode(target), 0700u);
    EXPECT_EQ(Mode(folder.Path()), 0755u);
    // Creating it again is fine.
    EXPECT_TRUE(DataFolder::Create(target));
}

TEST(DataFolderTest, RefusesAPathThroughAFile) {
    Vorn::Testing::TempFolder folder;
    // A plain file stands where a parent folder is needed.
    Vorn::Testing::TempFolder::Write(folder / "share", "not a folder");
    LogCapture capture;

    auto created = DataFolder::Create(folder / "share" / "vorn");

    ASSERT_FALSE(created);
    // The message names both the wanted folder and the part of the path that blocks it, and the
    // same text is both returned and logged once.
    const std::string expected = "Could not create data folder " + (folder / "share" / "vorn").string() + ": " +
                                 (folder / "share").string() + ": not a folder";
    EXPECT_EQ(created.ErrorMessage(), expected);
    EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);
}

}  // namespace
