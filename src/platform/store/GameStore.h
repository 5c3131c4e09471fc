#pragma once

#include "platform/Result.h"
#include "platform/store/IPreferenceStore.h"
#include "platform/store/ProtectedPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace Vorn::Platform {

// The game's preference store as the application uses it: the SQLite database in the data folder,
// with the two credentials sealed under the key from the folder's key file.
class GameStore {
public:
    static constexpr std::string_view DatabaseFileName = "prefs.sqlite3";
    static constexpr std::string_view KeyFileName = "store.key";
    // The values that are kept protected at rest: the account secret, the Facebook token, and the
    // Facebook SDK stand-in's own session.
    static constexpr std::array<std::string_view, 3> ProtectedKeys{"login.secret", "fbtoken", "facebookSdk.accessToken"};

    // Creates dataDir (0700) when missing, opens the database and the key file in it. Every failure
    // is an error value, already logged.
    static Result<std::unique_ptr<GameStore>> Open(const std::filesystem::path& dataDir);

private:
    struct OpenTag {
        explicit OpenTag() = default;
    };

public:
    GameStore(OpenTag, std::unique_ptr<SqlitePreferenceStore> database, std::span<const unsigned char, ProtectedPreferenceStore::KeySize> key);
    GameStore(const GameStore&) = delete;
    GameStore& operator=(const GameStore&) = delete;

    // The store to hand to LocalStoreBase; it lives as long as this object.
    IPreferenceStore& Store() { return _protected; }
    const std::filesystem::path& DatabasePath() const { return _database->Path(); }

private:
    std::unique_ptr<SqlitePreferenceStore> _database;
    ProtectedPreferenceStore _protected;
};

}  // namespace Vorn::Platform
