#pragma once

#include "platform/promise/Promise.h"

#include <string>
#include <vector>

namespace Vorn::Platform::Services {

// The platform side of the Facebook SDK: the social graph's users, friendships and access tokens,
// shared by every client that speaks to the same graph. Answers are JSON texts; failures are
// rejected promises whose message is the graph's error text. Paths are relative ("me",
// "me/friends", "<id>/picture", "me/apprequests", "<request id>").
class ISocialGraph {
public:
    virtual ~ISocialGraph() = default;

    // Logs the graph user in to this app with the permissions; resolves with a new access token.
    virtual Promise<std::string> IssueToken(const std::string& userId, const std::vector<std::string>& permissions) = 0;
    // A Graph API call ("GET" or "DELETE") made with the token.
    virtual Promise<std::string> Graph(const std::string& method, const std::string& path, const std::string& token) = 0;
    // Sends an app request from the token's user to the recipients (none: every friend the filter
    // admits, "app_users", "app_non_users" or "" for all); resolves with
    // {"request":<id>,"to":"<id>,<id>,..."}. Recipients who are not friends are refused.
    virtual Promise<std::string> CreateAppRequest(const std::string& token, const std::vector<std::string>& to,
                                                  const std::string& filter, const std::string& message,
                                                  const std::string& data) = 0;
    // Posts a link on the token's user's timeline; resolves with {"postId":<id>}.
    virtual Promise<std::string> CreatePost(const std::string& token, const std::string& url,
                                            const std::string& title, const std::string& description) = 0;

    // The platform's login page: the people who can log in, {"data":[{"id":..,"name":..},...]}
    // ordered by id; a new person of that name, {"id":..,"name":..}; and whom a person knows (the
    // platform's friend list, mutual), {"friends":N}.
    virtual Promise<std::string> ListUsers() = 0;
    virtual Promise<std::string> CreateUser(const std::string& name) = 0;
    virtual Promise<std::string> AddFriends(const std::string& userId, const std::vector<std::string>& friends) = 0;
};

}  // namespace Vorn::Platform::Services
