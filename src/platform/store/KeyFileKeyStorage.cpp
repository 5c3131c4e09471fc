#include "platform/store/KeyFileKeyStorage.h"

#include "platform/log/Log.h"
#include "platform/store/Sodium.h"


#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vorn::Platform {

namespace {

Error Failure(std::string message) {
    Log::Error("{0}", message);
    return Error{std::move(message)};
}

std::string LastError() { return std::strerror(errno); }

// Closes a descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int Get() const { return _fd; }
    // Closes now and reports whether the close (the last chance for a write error) went well.
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool ReadExactly(int fd, unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteExactly(int fd, const unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the new directory entry itself durable; a failure only weakens durability, so it is ignored.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class CreateOutcome { Created, AlreadyThere, Failed };

// Writes key to a private temporary file and links it into place, so that the key file appears
// whole or not at all (a crash mid-write must not leave a short key that every later start refuses),
// and so that a key file made meanwhile by another process is never replaced.
CreateOutcome CreateKeyFile(const std::filesystem::path& path, const unsigned char* key, std::size_t size,
                            std::string& error) {
    const std::string shown = path.string();
    std::filesystem::path temporary = path;
    temporary += fmt::format(".{0}.tmp", ::getpid());

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left behind by a crashed process that had our process id.
        ::unlink(temporary.c_str());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        error = fmt::format("Could not create key file {0}: {1}", shown, LastError());
        return CreateOutcome::Failed;
    }
    FileDescriptor file(fd);
    if (!WriteExactly(file.Get(), key, size) || ::fsync(file.Get()) != 0 || !file.Close()) {
        error = fmt::format("Could not write key file {0}: {1}", shown, LastError());
        ::unlink(temporary.c_str());
        return CreateOutcome::Failed;
    }

    int rc = ::link(temporary.c_str(), path.c_str());
    if (rc != 0 && errno != EEXIST) {
        // A file system without hard links; rename only loses to a racing creator, never to a crash.
        rc = ::rename(temporary.c_str(), path.c_str());
    }
    const int linkError = rc == 0 ? 0 : errno;
    ::unlink(temporary.c_str());
    if (linkError == EEXIST) return CreateOutcome::AlreadyThere;
    if (linkError != 0) {
        error = fmt::format("Could not create key file {0}: {1}", shown, std::strerror(linkError));
        return CreateOutcome::Failed;
    }
    SyncFolder(path.parent_path());
    return CreateOutcome::Created;
}

}  // namespace

KeyFileKeyStorage::~KeyFileKeyStorage() { Sodium::MemZero(_key.data(), _key.size()); }

Result<std::unique_ptr<KeyFileKeyStorage>> KeyFileKeyStorage::LoadOrCreate(const std::filesystem::path& path) {
    const std::string shown = path.string();
    if (!Sodium::Init()) return Failure(fmt::format("Could not load key file {0}: libsodium is not available", shown));
    // The storage wipes whatever part of a key it holds when a failure drops it.
    auto storage = std::make_unique<KeyFileKeyStorage>(LoadTag{});

    // Twice at most: a creation that finds the file made meanwhile reads that file instead.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The type is checked before the file is opened: opening a FIFO for reading waits for a
        // writer, and a device may do anything on open.
        struct stat before {};
        if (::lstat(path.c_str(), &before) == 0) {
            if (S_ISLNK(before.st_mode)) return Failure(fmt::format("Key file {0} is a symbolic link; it is not used", shown));
            if (!S_ISREG(before.st_mode)) return Failure(fmt::format("Key file {0} is not a regular file", shown));
        } else if (errno != ENOENT) {
            return Failure(fmt::format("Could not open key file {0}: {1}", shown, LastError()));
        }
        // O_NOFOLLOW: a key file replaced by a link could point the game at someone else's file.
        // O_NONBLOCK: should the file be swapped for a FIFO after the check, the open still returns.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            FileDescriptor file(fd);
            struct stat info {};
            if (::fstat(file.Get(), &info) != 0) {
                return Failure(fmt::format("Could not read key file {0}: {1}", shown, LastError()));
            }
            if (!S_ISREG(info.st_mode)) return Failure(fmt::format("Key file {0} is not a regular file", shown));
            if (info.st_size != static_cast<off_t>(KeySize)) {
                return Failure(fmt::format("Key file {0} holds {1} bytes instead of {2}; it is not used", shown,
                                           static_cast<long long>(info.st_size), KeySize));
            }
            if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
                Log::Warning("Key file {0} is accessible by group or others (mode {1:o}); it should be readable by "
                             "its owner alone",
                             shown, static_cast<unsigned>(info.st_mode & 07777));
            }
            errno = 0;
            if (!ReadExactly(file.Get(), storage->_key.data(), KeySize)) {
                return Failure(fmt::format("Could not read key file {0}: {1}", shown,
                                           errno != 0 ? LastError() : std::string("it is shorter than its size")));
            }
            return storage;
        }
        if (errno == ELOOP) return Failure(fmt::format("Key file {0} is a symbolic link; it is not used", shown));
        if (errno != ENOENT) return Failure(fmt::format("Could not open key file {0}: {1}", shown, LastError()));

        Sodium::RandomBytes(storage->_key.data(), KeySize);
        std::string error;
        switch (CreateKeyFile(path, storage->_key.data(), KeySize, error)) {
        case CreateOutcome::Created:
            Log::Info("Created key file {0}", shown);
            storage->_created = true;
            return storage;
        case CreateOutcome::AlreadyThere:
            Sodium::MemZero(storage->_key.data(), KeySize);
            break;
        case CreateOutcome::Failed:
            return Failure(std::move(error));
        }
    }
    return Failure(fmt::format("Could not load key file {0}: it keeps changing", shown));
}

}  // namespace Vorn::Platform
