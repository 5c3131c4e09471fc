#pragma once

#include "platform/Result.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>

namespace Vorn::Platform {

// Protected key storage: the key of the protected preference values, kept in a file that only its
// user may read. The key is made once, at random, on the first start, and read on every later one.
class KeyFileKeyStorage {
public:
    static constexpr std::size_t KeySize = 32;

    // Reads the key file at path, or creates it (mode 0600) with a fresh random key when there is
    // none. A file of another size, a path that is not a regular file (checked before it is opened,
    // so a FIFO cannot stall the start) or a failed read or write is an error (logged); a file that others may access is used, with a warning.
    static Result<std::unique_ptr<KeyFileKeyStorage>> LoadOrCreate(const std::filesystem::path& path);

private:
    struct LoadTag {
        explicit LoadTag() = default;
    };

public:
    explicit KeyFileKeyStorage(LoadTag) {}
    KeyFileKeyStorage(const KeyFileKeyStorage&) = delete;
    KeyFileKeyStorage& operator=(const KeyFileKeyStorage&) = delete;
    // Wipes the key.
    ~KeyFileKeyStorage();

    std::span<const unsigned char, KeySize> Key() const { return _key; }
    // Whether LoadOrCreate made the key now, rather than reading an existing file.
    bool Created() const { return _created; }

private:
    std::array<unsigned char, KeySize> _key{};
    bool _created = false;
};

}  // namespace Vorn::Platform
