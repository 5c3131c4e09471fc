#pragma once

#include "platform/Result.h"

#include <filesystem>

namespace Vorn::Server::Storage {

// The service's data is readable by its own user alone, whatever the umask: its folders 0700,
// its files 0600.

// Makes the folder and any missing parents with mode 0700. A folder that exists already keeps
// its mode (it may be shared, such as the working folder).
Platform::Status MakePrivateFolder(const std::filesystem::path& folder);

// Makes the file (empty) with mode 0600 when it is missing; sets 0600 on one that is there.
// `mustExist` false: a missing file is left missing (a database's side files).
Platform::Status MakePrivateFile(const std::filesystem::path& file, bool mustExist = true);

}  // namespace Vorn::Server::Storage
