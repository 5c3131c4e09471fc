/*
 * Plays the social graph inside the process, with users, friendships, tokens, app requests and
 * posts held in members. AddUser and AddFriendship fill it, IssueToken hands out a token for a
 * known user, and the calls that take a token first turn it back into that user. Answers are
 * promises that are already settled when they are returned. Tokens, app requests, posts and
 * created users all take their numbers from the one counter _nextId.
 */
#include "platform/services/facebook/MemorySocialGraph.h"

#include "platform/json/Record.h"
#include "platform/services/facebook/GraphPaths.h"

#include <algorithm>

namespace Vorn::Platform::Services {

namespace {

Promise<std::string> Fail(std::string error) { return Promise<std::string>::Rejected(Error{std::move(error)}); }

std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}

}  // namespace

// A user whose id is already present is replaced in place. Friendships and tokens refer to users
// by id, so they carry over to the new entry.
void MemorySocialGraph::AddUser(User user) {
    auto it = std::find_if(_users.begin(), _users.end(), [&](const User& u) { return u.Id == user.Id; });
    if (it != _users.end())
        *it = std::move(user);
    else
        _users.push_back(std::move(user));
}

void MemorySocialGraph::AddFriendship(const std::string& a, const std::string& b) {
    // The smaller id goes first, so ("u2","u1") and ("u1","u2") are the same entry and friendship
    // is mutual. AreFriends must order its pair in the same way.
    _friendships.insert(std::minmax(a, b));
}

int MemorySocialGraph::GraphCalls(const std::string& path) const {
    // Graph counts under the normalised path, so ask for "me/friends", not "/me/friends". A path
    // never called gives 0.
    auto it = _graphCalls.find(path);
    return it == _graphCalls.end() ? 0 : it->second;
}

// The pointer leads into _users, where AddUser overwrites and appends, so use it within one call
// and do not keep it.
const MemorySocialGraph::User* MemorySocialGraph::FindUser(const std::string& id) const {
    auto it = std::find_if(_users.begin(), _users.end(), [&](const User& u) { return u.Id == id; });
    return it == _users.end() ? nullptr : &*it;
}

// Null for an unknown token and also for a token whose user cannot be found; callers report both
// as an invalid token.
const MemorySocialGraph::User* MemorySocialGraph::UserOfToken(const std::string& token) const {
    auto it = _tokens.find(token);
    return it == _tokens.end() ? nullptr : FindUser(it->second);
}

bool MemorySocialGraph::AreFriends(const std::string& a, const std::string& b) const {
    return _friendships.contains(std::minmax(a, b));
}

// Walks the users rather than the friendships, so the result follows the order of _users and holds
// only ids that FindUser can find. Graph and CreateAppRequest rely on this when they use the found
// user without a null check.
std::vector<std::string> MemorySocialGraph::FriendsOf(const std::string& id) const {
    std::vector<std::string> friends;
    for (const auto& user : _users)
        if (user.Id != id && AreFriends(id, user.Id)) friends.push_back(user.Id);
    return friends;
}

Promise<std::string> MemorySocialGraph::IssueToken(const std::string& userId, const std::vector<std::string>&) {
    if (!FindUser(userId)) return Fail("Unknown user");
    // The counter makes every login's token different: at 5, user "u3" gets "mem-token-5-u3".
    // Earlier tokens of the same user stay valid.
    std::string token = "mem-token-" + std::to_string(_nextId++) + "-" + userId;
    _tokens[token] = userId;
    return Promise<std::string>::Resolved(token);
}

Promise<std::string> MemorySocialGraph::Graph(const std::string& method, const std::string& rawPath,
                                              const std::string& token) {
    const std::string path = GraphPaths::Normalize(rawPath);
    // Counted before any check, so calls that fail are included.
    ++_graphCalls[path];
    // The exchange empties _failNext, so a preset error fails exactly one call. It comes before
    // the token check and therefore wins over an invalid token.
    if (!_failNext.empty()) return Fail(std::exchange(_failNext, {}));
    const User* me = UserOfToken(token);
    if (!me) return Fail("Invalid OAuth access token");
    const auto segments = GraphPaths::Split(path);
    if (segments.empty()) return Fail("Unknown path");
    const std::string subject = segments[0] == "me" ? me->Id : segments[0];

    if (method == "DELETE") {
        // "<request id>_<recipient id>": the recipient deletes the request sent to them.
        for (auto& request : _requests) {
            for (auto it = request.To.begin(); it != request.To.end(); ++it) {
                // Both tests are needed: the path must name this request and recipient, and the
                // recipient must be the caller. If request 7 went to u1 and u2, u1 deletes "7_u1"
                // and u2 still sees "7_u2".
                if (request.Id + "_" + *it != path || *it != me->Id) continue;
                // The erase invalidates the iterator, so the loop must be left at once. The
                // request itself stays for its other recipients.
                request.To.erase(it);
                return Promise<std::string>::Resolved(R"({"success":true})");
            }
        }
        return Fail("Unsupported delete request");
    }
    if (method != "GET") return Fail("Unsupported method");

    const User* user = FindUser(subject);
    if (!user) return Fail("Unknown object " + subject);
    Json::Value answer = Json::Value::object();
    if (segments.size() == 1) {
        answer["id"] = user->Id;
        answer["name"] = user->Name;
    } else if (segments.size() == 2 && segments[1] == "picture") {
        answer["data"] = GraphPaths::GeneratedPicture(user->Id);
    } else if (segments.size() == 2 && segments[1] == "friends" && user == me) {
        answer["data"] = Json::Value::array();
        for (const auto& id : FriendsOf(me->Id)) {
            const User* f = FindUser(id);
            // Only friends who have the app are listed; the others can still be reached through
            // CreateAppRequest.
            if (f->HasApp) answer["data"].push_back({{"name", f->Name}, {"id", f->Id}});
        }
    } else if (segments.size() == 2 && segments[1] == "apprequests" && user == me) {
        answer["data"] = Json::Value::array();
        for (const auto& request : _requests) {
            if (std::find(request.To.begin(), request.To.end(), me->Id) == request.To.end()) continue;
            const User* from = FindUser(request.From);
            // The id joins request and recipient, which is the form the DELETE branch expects
            // back.
            answer["data"].push_back({{"id", request.Id + "_" + me->Id},
                                      {"application", {{"id", "vorn"}}},
                                      {"created_time", request.CreatedTime},
                                      {"data", request.Data},
                                      {"from", {{"name", from ? from->Name : ""}, {"id", request.From}}},
                                      {"to", {{"name", me->Name}, {"id", me->Id}}},
                                      {"message", request.Message}});
        }
    } else {
        return Fail("Unknown path " + path);
    }
    return Promise<std::string>::Resolved(answer.dump());
}

Promise<std::string> MemorySocialGraph::CreateAppRequest(const std::string& token, const std::vector<std::string>& to,
                                                         const std::string& filter, const std::string& message,
                                                         const std::string& data) {
    const User* me = UserOfToken(token);
    if (!me) return Fail("Invalid OAuth access token");
    std::vector<std::string> recipients = to;
    // The filter counts only when no recipients are given. A filter text other than the two known
    // ones admits nobody, which ends in "No recipients".
    if (recipients.empty()) {
        for (const auto& id : FriendsOf(me->Id)) {
            const bool hasApp = FindUser(id)->HasApp;
            if (filter.empty() || (filter == "app_users" && hasApp) || (filter == "app_non_users" && !hasApp))
                recipients.push_back(id);
        }
    }
    // Every recipient is checked before anything is stored, so one id that is not a friend refuses
    // the whole request.
    for (const auto& id : recipients)
        if (!AreFriends(me->Id, id)) return Fail("Recipient " + id + " is not a friend");
    if (recipients.empty()) return Fail("No recipients");
    // The creation time is a fixed text, so answers do not depend on the clock.
    AppRequest request{std::to_string(_nextId++), me->Id, recipients, message, data, "2026-01-01T00:00:00+0000"};
    _requests.push_back(request);
    Json::Value answer = {{"request", request.Id}, {"to", Join(recipients)}};
    return Promise<std::string>::Resolved(answer.dump());
}

Promise<std::string> MemorySocialGraph::CreatePost(const std::string& token, const std::string& url,
                                                   const std::string& title, const std::string&) {
    const User* me = UserOfToken(token);
    if (!me) return Fail("Invalid OAuth access token");
    // At counter 9, user "u3" gets the post id "u3_9". The description is not kept.
    Post post{me->Id + "_" + std::to_string(_nextId++), me->Id, url, title};
    _posts.push_back(post);
    return Promise<std::string>::Resolved(Json::Value{{"postId", post.Id}}.dump());
}

Promise<std::string> MemorySocialGraph::ListUsers() {
    // Pointers are sorted so that _users keeps its own order, which FriendsOf follows. Ids compare
    // as text, so "u10" comes before "u2".
    std::vector<const User*> sorted;
    for (const auto& user : _users) sorted.push_back(&user);
    std::sort(sorted.begin(), sorted.end(), [](const User* a, const User* b) { return a->Id < b->Id; });
    auto list = Json::Value::array();
    for (const User* user : sorted) list.push_back({{"id", user->Id}, {"name", user->Name}});
    return Promise<std::string>::Resolved(Json::Value{{"data", std::move(list)}}.dump());
}

Promise<std::string> MemorySocialGraph::CreateUser(const std::string& name) {
    if (name.empty()) return Fail("A new user needs a name");
    // The id comes from the counter and not from the name, so two people may share a name.
    const std::string id = "u" + std::to_string(_nextId++);
    AddUser({id, name, true});
    return Promise<std::string>::Resolved(Json::Value{{"id", id}, {"name", name}}.dump());
}

Promise<std::string> MemorySocialGraph::AddFriends(const std::string& userId, const std::vector<std::string>& friends) {
    if (!FindUser(userId)) return Fail("no such user");
    // All ids are checked before the first friendship is added, so an unknown id leaves the graph
    // unchanged.
    for (const auto& id : friends)
        if (!FindUser(id)) return Fail("no such user: " + id);
    for (const auto& id : friends)
        if (id != userId) AddFriendship(userId, id);
    // Reports the length of the given list, not the new friendships: for "u1", the list "u1",
    // "u2", "u2" adds one friendship and answers 3.
    return Promise<std::string>::Resolved(Json::Value{{"friends", friends.size()}}.dump());
}

}  // namespace Vorn::Platform::Services
