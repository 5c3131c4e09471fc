/*
 * Drives KeyFileKeyStorage::LoadOrCreate against real files in a temporary folder: a missing file
 * is created with a new key, a 32-byte one is loaded, and files of another size, links, folders
 * and FIFOs are refused. The tests compare the returned key with the raw bytes of the file, and
 * the returned error with the logged line. A LogCapture has to be built before the call it
 * watches, because what was logged earlier is not in it.
 */
#include "platform/store/KeyFileKeyStorage.h"

#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include <sys/stat.h>

namespace {

using Vorn::Platform::KeyFileKeyStorage;
using Vorn::Platform::LogCapture;
using Vorn::Platform::LogLevel;
using Vorn::Testing::TempFolder;

// The size is passed along because a random key may hold zero bytes, at which a plain C string
// would end.
std::string KeyText(const KeyFileKeyStorage& storage) {
    const auto key = storage.Key();
    return {reinterpret_cast<const char*>(key.data()), key.size()};
}

// lstat describes a symbolic link itself, not its target. The mask drops the file type, so 0100600
// becomes 0600; a path that cannot be examined leaves info zeroed and gives 0.
unsigned Mode(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class KeyFileKeyStorageTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::filesystem::path path = folder / "store.key";
};

TEST_F(KeyFileKeyStorageTest, CreatesARandomKeyReadableByItsOwnerAlone) {
    LogCapture capture;
    auto created = KeyFileKeyStorage::LoadOrCreate(path);
    ASSERT_TRUE(created) << created.ErrorMessage();

    EXPECT_EQ(Mode(path), 0600u);
    const std::string key = KeyText(**created);
    EXPECT_EQ(TempFolder::Read(path), key);
    EXPECT_NE(key, std::string(32, '\0'));
    EXPECT_EQ(capture.Count(LogLevel::Info, fmt::format("Created key file {0}", path.string())), 1);
    // Only the key file is left behind: the temporary file it was written to is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1);

    // A second folder forces a second creation; equal keys would mean the key is fixed rather than
    // random.
    TempFolder otherFolder;
    auto other = KeyFileKeyStorage::LoadOrCreate(otherFolder / "store.key");
    ASSERT_TRUE(other);
    EXPECT_NE(KeyText(**other), key);
}

TEST_F(KeyFileKeyStorageTest, LoadsTheSameKeyOnEveryLaterStart) {
    auto created = KeyFileKeyStorage::LoadOrCreate(path);
    ASSERT_TRUE(created);
    // Started after the creation, whose log line is therefore not counted: a plain load logs
    // nothing.
    LogCapture capture;
    auto loaded = KeyFileKeyStorage::LoadOrCreate(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(KeyText(**loaded), KeyText(**created));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(KeyFileKeyStorageTest, RefusesAKeyFileOfTheWrongSizeWithoutReplacingIt) {
    // 31 and 33 sit on either side of the valid size, and 0 is the empty file, which must not be
    // taken for a missing one and filled.
    for (size_t size : {0u, 16u, 31u, 33u, 64u}) {
        SCOPED_TRACE(size);
        const std::string content(size, 'k');
        TempFolder::Write(path, content);
        LogCapture capture;

        auto loaded = KeyFileKeyStorage::LoadOrCreate(path);

        ASSERT_FALSE(loaded);
        const std::string expected =
            fmt::format("Key file {0} holds {1} bytes instead of 32; it is not used", path.string(), size);
        EXPECT_EQ(loaded.ErrorMessage(), expected);
        EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);
        EXPECT_EQ(TempFolder::Read(path), content);
    }
}

TEST_F(KeyFileKeyStorageTest, WarnsWhenOthersMayReadTheKey) {
    const std::string content(32, 'q');
    TempFolder::Write(path, content);
    // Set explicitly, since the mode of a newly written file depends on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    LogCapture capture;

    auto loaded = KeyFileKeyStorage::LoadOrCreate(path);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(KeyText(**loaded), content);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            fmt::format("Key file {0} is accessible by group or others (mode 644); it should be "
                                        "readable by its owner alone",
                                        path.string())),
              1);
    // The owner's choice of mode is reported, not changed.
    EXPECT_EQ(Mode(path), 0644u);
}

TEST_F(KeyFileKeyStorageTest, RefusesWhatIsNotAPlainKeyFile) {
    // The target holds exactly 32 bytes, so its size cannot be the reason why the link to it is
    // refused.
    TempFolder::Write(folder / "elsewhere", std::string(32, 'e'));
    std::filesystem::create_symlink(folder / "elsewhere", folder / "link.key");
    std::filesystem::create_directory(folder / "folder.key");
    // Opened for reading, a FIFO would wait for a writer forever.
    ASSERT_EQ(::mkfifo((folder / "fifo.key").c_str(), 0600), 0);

    struct Case {
        std::filesystem::path path;
        std::string error;
    };
    const std::vector<Case> cases = {
        {folder / "link.key", "Key file {0} is a symbolic link; it is not used"},
        {folder / "folder.key", "Key file {0} is not a regular file"},
        {folder / "fifo.key", "Key file {0} is not a regular file"},
        {folder / "missing" / "store.key", "Could not create key file {0}: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        LogCapture capture;
        auto loaded = KeyFileKeyStorage::LoadOrCreate(c.path);
        ASSERT_FALSE(loaded);
        // The format text comes from the table at run time, which fmt accepts only through
        // fmt::runtime.
        const std::string expected = fmt::format(fmt::runtime(c.error), c.path.string());
        EXPECT_EQ(loaded.ErrorMessage(), expected);
        EXPECT_EQ(capture.Count(LogLevel::Error, expected), 1);
    }
    EXPECT_EQ(TempFolder::Read(folder / "elsewhere"), std::string(32, 'e'));
}

}  // namespace
