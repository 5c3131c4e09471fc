#pragma once

#include "server/Call.h"
#include "server/ServiceContext.h"
#include "server/Outcome.h"
#include "server/storage/IGraphRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Vorn::Server {

// The stand-in for the social platform under "graph/": users, friendships, who has the app,
// access tokens, app requests and share posts, all kept in the service's storage so that every
// client process and every instance sees the same graph. Tokens are stored only as hashes.
class SocialGraph {
public:
    explicit SocialGraph(ServiceContext& context) : _context(context) {}

    // The ids a user of the graph may have: the game keeps only these (they go into its Graph
    // paths), so a user with another id would be a friend no player ever sees. Seeding and
    // logging in refuse any other id with a 400 that names the rule.
    static bool IsUserId(std::string_view id);
    static constexpr std::string_view UserIdRule = "user ids are 1 to 128 letters, digits and \"_\"";

    Reply Login(const Call& call);           // POST graph/login
    Reply DebugToken(const Call& call);      // POST graph/debug_token
    Reply Me(const Call& call);              // GET graph/me
    Reply Picture(const Call& call);         // GET graph/{id|me}/picture
    Reply Friends(const Call& call);         // GET graph/me/friends
    Reply ListRequests(const Call& call);    // GET graph/me/apprequests
    Reply CreateRequests(const Call& call);  // POST graph/me/apprequests
    Reply DeleteRequest(const Call& call);   // DELETE graph/apprequests/{id}
    Reply CreatePost(const Call& call);      // POST graph/me/feed
    Reply GetPost(const Call& call);         // GET graph/posts/{id}
    Reply React(const Call& call);           // POST graph/posts/{id}/reactions
    // The platform's login page: who can log in, a new person, and whom they know.
    Reply ListUsers(const Call& call);       // GET graph/users
    Reply CreateUser(const Call& call);      // POST graph/users
    Reply AddFriends(const Call& call);      // POST graph/users/{id}/friends

    // The most users the login page lists, and the longest name it takes.
    static constexpr int64_t MaxListedUsers = 200;
    static constexpr size_t MaxNameLength = 64;

    // What the platform says of an access token: the debug-token check that `user/fb` and
    // `user/fblogin` rely on. Valid means issued, unexpired and for the service's app.
    struct TokenInfo {
        bool valid = false;
        std::string userId;
        std::string appId;
        int64_t expires = 0;
    };
    TokenInfo Inspect(Storage::IGraphReads& t, const std::string& token) const;

    // Unix milliseconds as the platform's "created_time" text ("2026-01-02T03:04:05+0000").
    static std::string TimeText(int64_t milliseconds);

private:
    // Runs work for the user of the call's bearer token (401 without a valid one).
    Reply AsUser(const char* operation, const Call& call,
                 const std::function<Outcome(Storage::IGraphRecords&, const Storage::GraphUser&)>& work);

    ServiceContext& _context;
};

}  // namespace Vorn::Server
