/*
 * Creates owner-only folders and files with plain POSIX calls and answers a failure as a Status
 * naming the path and, where a system call failed, the system's reason. Missing folders are made
 * from the outside in; a file is opened first and its mode is then set through the descriptor.
 */
#include "server/storage/PrivateFiles.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Vorn::Server::Storage {

Platform::Status MakePrivateFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    // Made one level at a time, outermost first; each new level is set to 0700 at once, since
    // mkdir's mode is narrowed by the umask only and never widened.
    std::vector<std::filesystem::path> missing;
    std::error_code ec;
    // With only /a present, /a/b/c collects /a/b/c and then /a/b; the loop below runs backwards,
    // so each parent exists before its child.
    for (auto level = std::filesystem::absolute(folder, ec); !level.empty() && !std::filesystem::exists(level, ec);
         level = level.parent_path()) {
        missing.push_back(level);
        if (level == level.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Another process may have made this level since the walk, so EEXIST is no failure.
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            return Platform::Status::Failure(
                fmt::format("Could not create the folder {0}: {1}", it->string(), std::strerror(errno)));
        }
        ::chmod(it->c_str(), 0700);
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        return Platform::Status::Failure(fmt::format("{0} is not a folder", folder.string()));
    }
    return {};
}

Platform::Status MakePrivateFile(const std::filesystem::path& file, bool mustExist) {
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (mustExist ? O_CREAT : 0);
    const int fd = ::open(file.c_str(), flags, 0600);
    if (fd < 0) {
        if (!mustExist && errno == ENOENT) return {};
        return Platform::Status::Failure(fmt::format("Could not open {0}: {1}", file.string(), std::strerror(errno)));
    }
    // The mode given to open counts only for a new file, so an existing one needs this call.
    const bool set = ::fchmod(fd, 0600) == 0;
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (!set) {
        return Platform::Status::Failure(
            fmt::format("Could not make {0} private (mode 0600): {1}", file.string(), std::strerror(error)));
    }
    return {};
}

}  // namespace Vorn::Server::Storage
