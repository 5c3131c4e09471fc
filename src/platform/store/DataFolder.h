#pragma once

#include "platform/Result.h"

#include <filesystem>
#include <string_view>

namespace Vorn::Platform {

// The folder that holds the game's files on this device: the preference database, its key and the
// lock that keeps a second copy of the game out.
class DataFolder {
public:
    static constexpr std::string_view AppFolderName = "vorn";

    // $XDG_DATA_HOME/vorn when that variable holds an absolute path, otherwise
    // <home>/.local/share/vorn. Either text may be null (unset). An error when neither gives a folder.
    static Result<std::filesystem::path> DefaultPath(const char* xdgDataHome, const char* home);

    // DefaultPath from this process's environment, falling back to the user database for the home folder.
    static Result<std::filesystem::path> DefaultPathFromEnvironment();

    // Creates folder and every missing parent with mode 0700, whatever the umask (an existing
    // parent keeps its mode). An error (logged) when a part of the path is not a folder or cannot
    // be made.
    static Status Create(const std::filesystem::path& folder);

    // Makes the folder 0700 and every file directly in it 0600, for the ones this user owns
    // (a folder given with --data may have been made by anyone with any umask). Links are left
    // alone. Each change is an information line; a failure a warning.
    static void MakePrivate(const std::filesystem::path& folder);

    // Opens file with flags (O_WRONLY, O_APPEND, O_TRUNC, ...), creating it when missing, mode
    // 0600 whatever the umask; never through a link. The descriptor, or -1 with errno set.
    static int OpenPrivateFile(const std::filesystem::path& file, int flags);
};

}  // namespace Vorn::Platform
