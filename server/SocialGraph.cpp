/*
 * Serves a small social graph: users, friendships, access tokens, app requests, posts and
 * reactions. Handlers check the body and path id first, then do their storage work in a callback
 * run by Transact, which returns the reply wrapped in Outcome::Commit or Outcome::Discard. Login
 * issues a token and stores its hash. Handlers that act for a user go through AsUser, which
 * resolves the bearer token with Inspect inside the same transaction as the work. The others call
 * Transact directly.
 */
#include "server/SocialGraph.h"

#include "server/JsonInput.h"
#include "server/Secrets.h"

#include <ctime>

namespace Vorn::Server {

namespace {

using Json = nlohmann::ordered_json;

// Lengths here are in bytes, not characters. This one bounds user ids and the app id given to
// Login.
constexpr size_t MaxIdLength = 128;
// Bounds access tokens as well as the message, data, link, title and description texts.
constexpr size_t MaxTextLength = 4096;
// The refusal text in CreateRequests spells this number out, so the two change together.
constexpr size_t MaxRecipients = 50;

// Checks length only, unlike IsUserId. It serves for recipients, which are looked up in storage
// before use.
bool ValidId(const std::string& id) { return !id.empty() && id.size() <= MaxIdLength; }

}  // namespace

bool SocialGraph::IsUserId(std::string_view id) {
    // The ranges are written out rather than taken from the locale, so a byte of a multi-byte
    // UTF-8 character is refused, as are "-", "/" and spaces.
    if (id.empty() || id.size() > MaxIdLength) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

namespace {

Json UserJson(const Storage::GraphUser& user) { return {{"id", user.id}, {"name", user.name}}; }

std::optional<int64_t> ParseId(const std::string& text) {
    // Eighteen digits at most keeps the sum below the int64_t limit of about 9.2e18, so the loop
    // can't overflow. "42" goes 4, then 4 * 10 + 2 = 42. Signs and blanks are refused; leading
    // zeros are accepted, so "007" is 7.
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

// Drops the milliseconds: 1500 becomes "1970-01-01T00:00:01+0000". The offset can be a fixed text
// because gmtime_r yields UTC.
std::string SocialGraph::TimeText(int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+0000", &utc);
    return text;
}

// Looks a token up by its hash, the form in which Login stored it. An expired token, or one issued
// for another app, still fills in the user, app and expiry but leaves valid false; DebugToken
// reports those details, while AsUser goes by valid alone. An empty, overlong or unknown token
// returns the untouched default.
SocialGraph::TokenInfo SocialGraph::Inspect(Storage::IGraphReads& t, const std::string& token) const {
    TokenInfo info;
    if (token.empty() || token.size() > MaxTextLength) return info;
    auto stored = t.FindGraphToken(Sha256Hex(token));
    if (!stored) return info;
    info.userId = stored->userId;
    info.appId = stored->appId;
    info.expires = stored->expires;
    // The comparison is strict, so a token is already invalid at the very millisecond it expires.
    info.valid = stored->expires > _context.Now() && stored->appId == _context.Settings().facebookAppId;
    return info;
}

// Runs the work only once the bearer token is valid and its user is found, so callbacks can rely
// on the user they receive. A good token whose user no longer exists gets the same 401 as a bad
// one. The lookup and the work share one transaction.
Reply SocialGraph::AsUser(const char* operation, const Call& call,
                          const std::function<Outcome(Storage::IGraphRecords&, const Storage::GraphUser&)>& work) {
    return _context.Transact(operation, [&](Storage::IGraphRecords& t) {
        auto info = Inspect(t, call.bearerToken);
        auto user = info.valid ? t.FindGraphUser(info.userId) : std::nullopt;
        if (!user) return Outcome::Discard(Reply::Refuse(401, "no valid access token"));
        return work(t, *user);
    });
}

Reply SocialGraph::Login(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto userId = body ? TextField(*body, "userId") : std::nullopt;
    if (!userId) return Reply::Refuse(400, "expected {\"userId\": text}");
    if (!IsUserId(*userId)) return Reply::Refuse(400, std::string(UserIdRule));
    // Without an appId the token is for this service's own app. A caller may name another app;
    // that token is issued too, but Inspect then finds it invalid here.
    std::string appId = _context.Settings().facebookAppId;
    if (body->contains("appId")) {
        auto given = TextField(*body, "appId");
        if (!given || given->size() > MaxIdLength) return Reply::Refuse(400, "appId must be text");
        appId = *given;
    }
    return _context.Transact("graph/login", [&](Storage::IGraphRecords& t) {
        if (!t.FindGraphUser(*userId)) return Outcome::Discard(Reply::Refuse(404, "no such user"));
        // The plain token leaves in this reply alone. Storage gets its hash, so it can't be read
        // back later.
        const std::string token = RandomHex(32);
        const int64_t now = _context.Now();
        // Settings count seconds while stored times are milliseconds: the default 5,184,000
        // seconds (60 days) adds 5,184,000,000.
        const int64_t expires = now + _context.Settings().graphTokenSeconds * 1000;
        t.InsertGraphToken({Sha256Hex(token), *userId, appId, now, expires});
        return Outcome::Commit(Reply::Ok({{"accessToken", token}, {"userId", *userId}, {"appId", appId}, {"expiresAt", expires}}));
    });
}

Reply SocialGraph::DebugToken(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto token = body ? TextField(*body, "input_token") : std::nullopt;
    if (!token) return Reply::Refuse(400, "expected {\"input_token\": text}");
    return _context.Transact("graph/debug_token", [&](Storage::IGraphRecords& t) {
        auto info = Inspect(t, *token);
        // An unknown token is not an error here: it is answered Ok with is_valid false and nothing
        // else.
        Json data = {{"is_valid", info.valid}};
        // A filled user id tells that a token record was found, so expired tokens are described
        // too.
        if (!info.userId.empty()) {
            data["app_id"] = info.appId;
            data["user_id"] = info.userId;
            // In seconds, unlike the milliseconds of expiresAt in Login's reply: 1700000000000
            // becomes 1700000000.
            data["expires_at"] = info.expires / 1000;
        }
        return Outcome::Commit(Reply::Ok({{"data", data}}));
    });
}

Reply SocialGraph::Me(const Call& call) {
    return AsUser("graph/me", call, [](Storage::IGraphRecords&, const Storage::GraphUser& me) {
        return Outcome::Commit(Reply::Ok(UserJson(me)));
    });
}

Reply SocialGraph::Picture(const Call& call) {
    return AsUser("graph/picture", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        // "me" stands for the token's owner and is tested first, so it is not looked up as an id.
        auto user = call.pathId == "me" ? std::optional(me) : t.FindGraphUser(call.pathId);
        if (!user) return Outcome::Discard(Reply::Refuse(404, "no such user"));
        // The doubled braces make nested JSON objects; a single pair around "url" and its value
        // would become a two-element array.
        return Outcome::Commit(Reply::Ok({{"data", {{"url", user->picture}}}}));
    });
}

Reply SocialGraph::Friends(const Call& call) {
    return AsUser("graph/friends", call, [](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        auto list = Json::array();
        for (const auto& user : t.ListGraphFriends(me.id)) {
            // Friends without the app are left out of the answer, not marked.
            if (user.hasApp) list.push_back(UserJson(user));
        }
        return Outcome::Commit(Reply::Ok({{"data", std::move(list)}}));
    });
}

Reply SocialGraph::ListUsers(const Call&) {
    return _context.Transact("graph/users", [](Storage::IGraphRecords& t) {
        auto list = Json::array();
        // The list is cut at MaxListedUsers with no sign in the reply that more exist. Nothing is
        // written, hence the Discard around an Ok reply.
        for (const auto& user : t.ListGraphUsers(MaxListedUsers)) list.push_back(UserJson(user));
        return Outcome::Discard(Reply::Ok({{"data", std::move(list)}}));
    });
}

Reply SocialGraph::CreateUser(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto name = body ? TextField(*body, "name") : std::nullopt;
    // The length is in bytes, so a name in a multi-byte script reaches the limit with fewer
    // characters.
    if (!name || name->empty() || name->size() > MaxNameLength)
        return Reply::Refuse(400, "expected {\"name\": text of 1 to 64 bytes}");
    // The letter plus hex digits satisfies IsUserId, so the new user can be named in Login and
    // AddFriends.
    std::string id = "u";
    id += RandomHex(8);
    return _context.Transact("graph/users", [&](Storage::IGraphRecords& t) {
        // The new user has no picture and counts as having the app, so Friends lists them.
        const Storage::GraphUser user{id, *name, "", true};
        t.UpsertGraphUser(user);
        return Outcome::Commit(Reply::Ok(UserJson(user)));
    });
}

Reply SocialGraph::AddFriends(const Call& call) {
    auto body = ParseStrictJson(call.body);
    // The order matters: each test guards the next, so "friends" is read only when it exists and
    // measured only when it is an array. An empty array passes and is answered with 0.
    if (!body || !body->contains("friends") || !(*body)["friends"].is_array() || (*body)["friends"].size() > 100)
        return Reply::Refuse(400, "expected {\"friends\": [id, ...]} of at most 100 ids");
    std::vector<std::string> friends;
    for (const auto& id : (*body)["friends"]) {
        if (!id.is_string() || !IsUserId(id.get<std::string>())) return Reply::Refuse(400, std::string(UserIdRule));
        friends.push_back(id.get<std::string>());
    }
    return _context.Transact("graph/users", [&](Storage::IGraphRecords& t) {
        if (!t.FindGraphUser(call.pathId)) return Outcome::Discard(Reply::Refuse(404, "no such user"));
        // Checks the whole list before the loop below writes anything, so one unknown id means no
        // friendship is added. The user's own id is passed over in both loops.
        for (const auto& id : friends)
            if (id != call.pathId && !t.FindGraphUser(id)) return Outcome::Discard(Reply::Refuse(404, "no such user: " + id));
        for (const auto& id : friends)
            if (id != call.pathId) t.AddGraphFriendship(call.pathId, id);
        // Counts the list as it was sent, own id and repeats included: for user "a", ["a", "b",
        // "b"] answers 3.
        return Outcome::Commit(Reply::Ok({{"friends", friends.size()}}));
    });
}

Reply SocialGraph::ListRequests(const Call& call) {
    // Requests are listed for this service's app only, the same id that CreateRequests stores with
    // them.
    const std::string appId = _context.Settings().facebookAppId;
    return AsUser("graph/apprequests", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        auto list = Json::array();
        for (const auto& request : t.ListAppRequests(me.id, appId)) {
            // A sender that is no longer found is still shown, with the id and an empty name, so
            // the request stays readable and deletable.
            auto from = t.FindGraphUser(request.fromId).value_or(Storage::GraphUser{request.fromId, "", "", false});
            // Ids travel as decimal text, the form that ParseId reads back in DeleteRequest.
            list.push_back({{"id", std::to_string(request.id)},
                            {"application", {{"id", request.appId}, {"name", request.appId}}},
                            {"created_time", TimeText(request.created)},
                            {"data", request.data},
                            {"from", UserJson(from)},
                            {"to", UserJson(me)},
                            {"message", request.message}});
        }
        return Outcome::Commit(Reply::Ok({{"data", std::move(list)}}));
    });
}

Reply SocialGraph::CreateRequests(const Call& call) {
    auto body = ParseStrictJson(call.body);
    if (!body || !body->is_object() || !body->contains("to") || !(*body)["to"].is_array()) {
        return Reply::Refuse(400, "expected {\"to\": [ids], \"message\": text, \"data\": text}");
    }
    const auto& to = (*body)["to"];
    if (to.empty() || to.size() > MaxRecipients) return Reply::Refuse(400, "between 1 and 50 recipients");
    std::vector<std::string> recipients;
    for (const auto& id : to) {
        if (!id.is_string() || !ValidId(id.get<std::string>())) return Reply::Refuse(400, "recipients are ids");
        recipients.push_back(id.get<std::string>());
    }
    // Both texts are optional and count as empty when TextField yields none.
    const std::string message = TextField(*body, "message").value_or("");
    const std::string data = TextField(*body, "data").value_or("");
    if (message.size() > MaxTextLength || data.size() > MaxTextLength) return Reply::Refuse(413, "message or data too long");
    const std::string appId = _context.Settings().facebookAppId;
    return AsUser("graph/apprequests", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        auto ids = Json::array();
        for (const auto& recipient : recipients) {
            // An unknown recipient can turn up after requests to earlier ones were inserted. The
            // outcome must be Discard, so that a refused call leaves none of them behind.
            if (!t.FindGraphUser(recipient)) return Outcome::Discard(Reply::Refuse(404, "no such recipient"));
            // The leading 0 is a placeholder; the id in the answer is the one the insert returns.
            // A recipient named twice gets two requests.
            ids.push_back(std::to_string(t.InsertAppRequest({0, appId, me.id, recipient, message, data, _context.Now()})));
        }
        // front() needs a non-empty list, which the recipient check before the transaction
        // ensures. "requests" and "to" run in the same order, so their entries pair up.
        return Outcome::Commit(Reply::Ok({{"request", ids.front()}, {"requests", ids}, {"to", recipients}}));
    });
}

Reply SocialGraph::DeleteRequest(const Call& call) {
    auto id = ParseId(call.pathId);
    // A malformed id gets the same 404 as a missing request, and gets it before the token is
    // looked at.
    if (!id) return Reply::Refuse(404, "no such request");
    return AsUser("graph/apprequests", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        auto request = t.FindAppRequest(*id);
        if (!request) return Outcome::Discard(Reply::Refuse(404, "no such request"));
        // Compares with the token's user, so even the sender can't withdraw a request.
        if (request->toId != me.id) return Outcome::Discard(Reply::Refuse(403, "only the recipient deletes a request"));
        t.DeleteAppRequest(*id);
        return Outcome::Commit(Reply::Ok({{"success", true}}));
    });
}

Reply SocialGraph::CreatePost(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto link = body ? TextField(*body, "link") : std::nullopt;
    // Only the link is required; a missing title or description is stored as empty text.
    if (!link) return Reply::Refuse(400, "expected {\"link\": text, \"title\": text, \"description\": text}");
    const std::string title = TextField(*body, "title").value_or("");
    const std::string description = TextField(*body, "description").value_or("");
    if (link->size() > MaxTextLength || title.size() > MaxTextLength || description.size() > MaxTextLength) {
        return Reply::Refuse(413, "post too long");
    }
    return AsUser("graph/feed", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        // The first 0 stands for the id that the insert returns, the last for a reaction count
        // that starts at none.
        const int64_t id = t.InsertPost({0, me.id, *link, title, description, _context.Now(), 0});
        return Outcome::Commit(Reply::Ok({{"id", std::to_string(id)}}));
    });
}

Reply SocialGraph::GetPost(const Call& call) {
    auto id = ParseId(call.pathId);
    if (!id) return Reply::Refuse(404, "no such post");
    return AsUser("graph/posts", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser&) {
        auto post = t.FindPost(*id);
        if (!post) return Outcome::Discard(Reply::Refuse(404, "no such post"));
        // As in ListRequests, a missing author keeps the id and gets an empty name instead of
        // failing the read.
        auto from = t.FindGraphUser(post->fromId).value_or(Storage::GraphUser{post->fromId, "", "", false});
        return Outcome::Commit(Reply::Ok({{"id", std::to_string(post->id)},
                           {"from", UserJson(from)},
                           {"link", post->link},
                           {"title", post->title},
                           {"description", post->description},
                           {"created_time", TimeText(post->created)},
                           {"reactions", {{"summary", {{"total_count", post->reactions}}}}}}));
    });
}

Reply SocialGraph::React(const Call& call) {
    auto id = ParseId(call.pathId);
    if (!id) return Reply::Refuse(404, "no such post");
    return AsUser("graph/reactions", call, [&](Storage::IGraphRecords& t, const Storage::GraphUser& me) {
        // Looked up first so that no reaction is recorded for a post that doesn't exist. An
        // earlier reaction by the same user isn't checked here; AddReaction receives both ids and
        // has to deal with a repeat.
        if (!t.FindPost(*id)) return Outcome::Discard(Reply::Refuse(404, "no such post"));
        t.AddReaction(*id, me.id);
        return Outcome::Commit(Reply::Ok({{"success", true}}));
    });
}

}  // namespace Vorn::Server
