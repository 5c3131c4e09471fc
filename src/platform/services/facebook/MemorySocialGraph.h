#pragma once

#include "platform/services/facebook/ISocialGraph.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Vorn::Platform::Services {

// A social graph held in memory, for tests of one process: users, friendships, who has the app,
// tokens, app requests and posts. Every answer is settled at once (the SDK defers it to a later
// frame). Pictures are plain colours made from the user id.
class MemorySocialGraph final : public ISocialGraph {
public:
    struct User {
        std::string Id;
        std::string Name;
        bool HasApp = true;
    };

    void AddUser(User user);
    void AddFriendship(const std::string& a, const std::string& b);
    // Makes every token issued so far invalid, as an expired session would.
    void RevokeTokens() { _tokens.clear(); }
    // The next Graph call fails with this error text (once).
    void FailNextGraphCall(std::string error) { _failNext = std::move(error); }

    struct AppRequest {
        std::string Id;
        std::string From;
        std::vector<std::string> To;
        std::string Message;
        std::string Data;
        std::string CreatedTime;
    };
    const std::vector<AppRequest>& AppRequests() const { return _requests; }
    struct Post {
        std::string Id;
        std::string From;
        std::string Url;
        std::string Title;
    };
    const std::vector<Post>& Posts() const { return _posts; }
    // How many Graph calls were answered, by path, for tests that count requests.
    int GraphCalls(const std::string& path) const;

    Promise<std::string> IssueToken(const std::string& userId, const std::vector<std::string>& permissions) override;
    Promise<std::string> Graph(const std::string& method, const std::string& path, const std::string& token) override;
    Promise<std::string> CreateAppRequest(const std::string& token, const std::vector<std::string>& to,
                                          const std::string& filter, const std::string& message,
                                          const std::string& data) override;
    Promise<std::string> CreatePost(const std::string& token, const std::string& url, const std::string& title,
                                    const std::string& description) override;
    Promise<std::string> ListUsers() override;
    Promise<std::string> CreateUser(const std::string& name) override;
    Promise<std::string> AddFriends(const std::string& userId, const std::vector<std::string>& friends) override;

private:
    const User* FindUser(const std::string& id) const;
    const User* UserOfToken(const std::string& token) const;
    bool AreFriends(const std::string& a, const std::string& b) const;
    std::vector<std::string> FriendsOf(const std::string& id) const;

    std::vector<User> _users;
    std::set<std::pair<std::string, std::string>> _friendships;
    std::map<std::string, std::string> _tokens;  // token -> user id
    std::vector<AppRequest> _requests;
    std::vector<Post> _posts;
    std::map<std::string, int> _graphCalls;
    std::string _failNext;
    uint64_t _nextId = 1;
};

}  // namespace Vorn::Platform::Services
