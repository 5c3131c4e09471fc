/*
 * Keeps text values in the browser's localStorage by pairing small JavaScript bodies with C++
 * methods that call them. GetItem, SetItem and RemoveItem put the prefix before the key on the way
 * in, and Keys strips it again on the way out. Texts handed back by JavaScript sit in buffers
 * allocated on the module's heap, which the C++ side copies into strings and then frees.
 * Exceptions thrown by the storage calls end in the JavaScript bodies and come back as a null
 * pointer, a zero or no effect.
 */
#include "platform/store/web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Texts cross as UTF-8 with explicit lengths; the browser keeps them as UTF-16. (No backslash
// escapes in these bodies: emscripten carries them through JSON, which refuses some.)
EM_JS(int, vorn_storage_available, (), {
    try {
        // Merely reading localStorage can throw when the browser blocks storage, so the test
        // itself sits inside the try.
        return (typeof localStorage === "object" && localStorage !== null) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Returns 0 for a missing key. A stored empty text still gets a one-byte buffer with size 0, so
// GetItem can tell the two apart.
EM_JS(char*, vorn_storage_get, (const char* key, size_t keySize, size_t* size), {
    let value = null;
    try {
        value = localStorage.getItem(UTF8ToString(key, keySize));
    } catch (e) {
        value = null;
    }
    if (value === null) return 0;
    const bytes = lengthBytesUTF8(value);
    const text = _malloc(bytes + 1);
    stringToUTF8(value, text, bytes + 1);
    HEAPU32[size >> 2] = bytes;
    return text;
});

EM_JS(int, vorn_storage_set, (const char* key, size_t keySize, const char* value, size_t valueSize), {
    try {
        localStorage.setItem(UTF8ToString(key, keySize), UTF8ToString(value, valueSize));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, vorn_storage_remove, (const char* key, size_t keySize), {
    try {
        localStorage.removeItem(UTF8ToString(key, keySize));
    } catch (e) {
    }
});

// Every key under the prefix, without it, each followed by a NUL.
EM_JS(char*, vorn_storage_keys, (const char* prefix, size_t prefixSize, size_t* size), {
    const start = UTF8ToString(prefix, prefixSize);
    let joined = "";
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            // With the prefix "vorn.", the key "vorn.coins" adds "coins" and a NUL, while "other"
            // is skipped.
            if (key !== null && key.startsWith(start)) joined += key.substring(start.length) + String.fromCharCode(0);
        }
    } catch (e) {
    }
    const bytes = lengthBytesUTF8(joined);
    const text = _malloc(bytes + 1);
    stringToUTF8(joined, text, bytes + 1);
    HEAPU32[size >> 2] = bytes;
    return text;
});

}  // namespace

namespace Vorn::Platform::Web {

LocalStorage::LocalStorage(std::string prefix) : _prefix(std::move(prefix)) {}

bool LocalStorage::Available() { return vorn_storage_available() != 0; }

std::optional<std::string> LocalStorage::GetItem(std::string_view key) const {
    const std::string full = Full(key);
    size_t size = 0;
    char* text = vorn_storage_get(full.data(), full.size(), &size);
    if (!text) return std::nullopt;
    std::string value(text, size);
    std::free(text);
    return value;
}

bool LocalStorage::SetItem(std::string_view key, std::string_view value) {
    const std::string full = Full(key);
    return vorn_storage_set(full.data(), full.size(), value.data(), value.size()) != 0;
}

void LocalStorage::RemoveItem(std::string_view key) {
    const std::string full = Full(key);
    vorn_storage_remove(full.data(), full.size());
}

std::vector<std::string> LocalStorage::Keys() const {
    size_t size = 0;
    char* text = vorn_storage_keys(_prefix.data(), _prefix.size(), &size);
    std::vector<std::string> keys;
    std::string_view all(text, size);
    // For "a", NUL, "b", NUL the size is 4: the first pass takes "a" and drops two bytes, the
    // second takes "b" and leaves nothing. Without matching keys the size is 0 and the loop does
    // not run.
    while (!all.empty()) {
        const auto end = all.find('\0');
        keys.emplace_back(all.substr(0, end));
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
    }
    std::free(text);
    return keys;
}

}  // namespace Vorn::Platform::Web
