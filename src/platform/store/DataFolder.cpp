/*
 * Works out where the game's files go and makes that folder. DefaultPath decides from its two
 * arguments alone, while DefaultPathFromEnvironment feeds it this process's values and logs its
 * error. Create walks a path from the top down, and its failures go through CreateFailure, which
 * both logs and returns the message.
 */
#include "platform/store/DataFolder.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vorn::Platform {

Result<std::filesystem::path> DataFolder::DefaultPath(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and must be ignored, so the folder never depends on the
    // working directory.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / AppFolderName;
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / AppFolderName;
    return Result<std::filesystem::path>::Failure("No data folder: neither XDG_DATA_HOME nor the home folder is set");
}

Result<std::filesystem::path> DataFolder::DefaultPathFromEnvironment() {
    const char* home = std::getenv("HOME");
    // An unset or relative HOME gives way to the user database. Without an entry there, home stays
    // as it was and DefaultPath turns it down.
    if (!home || home[0] != '/') {
        if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
    }
    auto path = DefaultPath(std::getenv("XDG_DATA_HOME"), home);
    if (!path) Log::Error("{0}", path.ErrorMessage());
    return path;
}

namespace {

Status CreateFailure(const std::filesystem::path& folder, const std::filesystem::path& part, std::string_view reason) {
    std::string message = fmt::format("Could not create data folder {0}: {1}: {2}", folder.string(), part.string(), reason);
    Log::Error("{0}", message);
    return Status::Failure(std::move(message));
}

}  // namespace

Status DataFolder::Create(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        // For /a/b the steps are /, /a and /a/b, so each parent exists before its child is made.
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) != 0) {
            if (errno != ENOENT) return CreateFailure(folder, partial, std::strerror(errno));
            // EEXIST: made meanwhile by someone else; the check below decides whether it will do.
            if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
                return CreateFailure(folder, partial, std::strerror(errno));
            }
            // The first stat failed, so info must be filled again before the type check below can
            // use it.
            if (::stat(partial.c_str(), &info) != 0) return CreateFailure(folder, partial, std::strerror(errno));
        }
        if (!S_ISDIR(info.st_mode)) return CreateFailure(folder, partial, "not a folder");
    }
    return {};
}

}  // namespace Vorn::Platform
