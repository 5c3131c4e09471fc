#include "platform/store/DataFolder.h"

#include "platform/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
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
        partial /= part;
        struct stat info {};
        if (::stat(partial.c_str(), &info) != 0) {
            if (errno != ENOENT) return CreateFailure(folder, partial, std::strerror(errno));
            // EEXIST: made meanwhile by someone else; the check below decides whether it will do.
            if (::mkdir(partial.c_str(), 0700) == 0) {
                // The umask may have taken bits the game needs (0300): the mode is set as meant.
                ::chmod(partial.c_str(), 0700);
            } else if (errno != EEXIST) {
                return CreateFailure(folder, partial, std::strerror(errno));
            }
            if (::stat(partial.c_str(), &info) != 0) return CreateFailure(folder, partial, std::strerror(errno));
        }
        if (!S_ISDIR(info.st_mode)) return CreateFailure(folder, partial, "not a folder");
    }
    return {};
}

namespace {

// Sets path (not followed when a link) to mode when this user owns it and it has another mode.
void Tighten(const std::filesystem::path& path, mode_t mode, bool folder) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return;
    if (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)) return;
    if (info.st_uid != ::geteuid() || (info.st_mode & 07777) == mode) return;
    if (::chmod(path.c_str(), mode) != 0) {
        Log::Warning("Could not make {0} private (mode {1:o}): {2}", path.string(), mode, std::strerror(errno));
        return;
    }
    Log::Info("Made {0} private: mode {1:o} instead of {2:o}", path.string(), mode, info.st_mode & 07777);
}

}  // namespace

void DataFolder::MakePrivate(const std::filesystem::path& folder) {
    Tighten(folder, 0700, true);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        Tighten(it->path(), 0600, false);
    if (error) Log::Warning("Could not list {0} to make its files private: {1}", folder.string(), error.message());
}

int DataFolder::OpenPrivateFile(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    // Made under a umask that took owner bits, or made before with another mode.
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
    return fd;
}

}  // namespace Vorn::Platform
