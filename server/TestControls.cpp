/*
 * Lets a test set up and inspect the service from outside. The handlers that take a body parse it
 * strictly and refuse a bad one with a 400 before anything changes. From there a call goes to
 * storage in a transaction, to the fault plan, to the request log or to the service context. The
 * storage listings end in Discard, since they write nothing.
 */
#include "server/TestControls.h"

#include "server/JsonInput.h"
#include "server/SocialGraph.h"

namespace Vorn::Server {

namespace {

using Json = nlohmann::ordered_json;

// The type is checked first because get<std::string>() throws on a JSON value that is not text.
bool ValidId(const Json& id) { return id.is_string() && SocialGraph::IsUserId(id.get<std::string>()); }

}  // namespace

// Everything is copied out of the body into plain vectors before the transaction opens, so a
// malformed entry anywhere refuses the whole seed with nothing written.
Reply TestControls::Seed(const Call& call) {
    auto body = ParseStrictJson(call.body);
    if (!body || !body->is_object()) return Reply::Refuse(400, "expected a JSON object");
    std::vector<Storage::GraphUser> users;
    std::vector<std::pair<std::string, std::string>> friendships;
    std::vector<std::pair<int64_t, int64_t>> reactions;
    // A section that is absent reads as an empty array, so a body may hold users, friendships or
    // reactions alone.
    for (const auto& user : body->value("users", Json::array())) {
        // A missing id falls back to null and fails the text test. That has to come before
        // user["id"], because operator[] on a const object needs the key to exist.
        if (!user.is_object() || !user.value("id", Json()).is_string()) return Reply::Refuse(400, "users need an id");
        if (!ValidId(user["id"])) return Reply::Refuse(400, std::string(SocialGraph::UserIdRule));
        // An absent hasApp counts as true, while a value that is not a boolean counts as false
        // rather than being refused.
        users.push_back({user["id"].get<std::string>(), TextField(user, "name").value_or(""),
                         TextField(user, "picture").value_or(""), user.value("hasApp", Json(true)).is_boolean() &&
                                                                       user.value("hasApp", Json(true)).get<bool>()});
    }
    for (const auto& pair : body->value("friendships", Json::array())) {
        // The size is tested before pair[0] and pair[1] are touched, as indexing past the end of a
        // JSON array is undefined.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            return Reply::Refuse(400, "friendships are pairs of ids");
        }
        if (!ValidId(pair[0]) || !ValidId(pair[1])) return Reply::Refuse(400, std::string(SocialGraph::UserIdRule));
        friendships.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    for (const auto& reaction : body->value("reactions", Json::array())) {
        auto postId = Int64Field(reaction, "postId");
        auto count = Int64Field(reaction, "count");
        if (!postId || !count || *count < 0) return Reply::Refuse(400, "reactions need postId and count");
        reactions.emplace_back(*postId, *count);
    }
    return _context.Transact("test/seed", [&](Storage::IControlRecords& t) {
        // Users go in first so that a friendship may name a user of the same request as well as
        // one seeded earlier.
        for (const auto& user : users) t.UpsertGraphUser(user);
        for (const auto& [a, b] : friendships) {
            if (!t.FindGraphUser(a) || !t.FindGraphUser(b)) return Outcome::Discard(Reply::Refuse(404, "a friendship names an unknown user"));
            t.AddGraphFriendship(a, b);
        }
        for (const auto& [postId, count] : reactions) t.AddExtraReactions(postId, count);
        return Outcome::Commit(Reply::NoContent());
    });
}

Reply TestControls::ArmFault(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto operation = body ? TextField(*body, "operation") : std::nullopt;
    auto count = body ? Int32Field(*body, "count") : std::nullopt;
    if (!operation || !count) return Reply::Refuse(400, "expected {\"operation\", \"count\", \"status\", \"delayMs\"}");
    FaultPlan::Fault fault;
    fault.count = *count;
    // An absent field means 0, but one that is there and unreadable becomes -1, which the range
    // check below refuses. The body can be dereferenced here because operation and count were read
    // from it.
    fault.status = body->contains("status") ? Int32Field(*body, "status").value_or(-1) : 0;
    fault.delayMs = body->contains("delayMs") ? Int64Field(*body, "delayMs").value_or(-1) : 0;
    // A status of 0 passes beside the error codes: 399 and 600 are refused, 400 and 599 are taken.
    if ((fault.status != 0 && (fault.status < 400 || fault.status > 599)) || fault.delayMs < 0 || fault.delayMs > 60000) {
        return Reply::Refuse(400, "status 0 or 400..599, delayMs 0..60000");
    }
    _faults.Arm(*operation, fault);
    return Reply::NoContent();
}

Reply TestControls::ClearFaults(const Call&) {
    _faults.Clear();
    return Reply::NoContent();
}

Reply TestControls::SetMinClientVersion(const Call& call) {
    auto body = ParseStrictJson(call.body);
    auto version = body ? Int32Field(*body, "minClientVersion") : std::nullopt;
    if (!version) return Reply::Refuse(400, "expected {\"minClientVersion\": integer}");
    _context.SetMinClientVersion(*version);
    return Reply::NoContent();
}

Reply TestControls::Pushes(const Call&) {
    return _context.Transact("test/pushes", [](Storage::IControlRecords& t) {
        auto list = Json::array();
        for (const auto& p : t.ListPushes(0)) {
            list.push_back({{"recipientFbId", p.recipientFbId},
                            {"senderFbId", p.senderFbId},
                            {"pushSystem", p.pushSystem},
                            {"pushId", p.pushId},
                            {"title", p.title},
                            {"text", p.text},
                            {"time", p.time}});
        }
        return Outcome::Discard(Reply::Ok({{"pushes", std::move(list)}}));
    });
}

Reply TestControls::Requests(const Call&) { return Reply::Ok(_requests.ToJson()); }

Reply TestControls::Payments(const Call& call) {
    return _context.Transact("test/payments", [&](Storage::IControlRecords& t) {
        auto list = Json::array();
        // The account comes from the path. Each fingerprint is cut to its first 8 characters,
        // enough to match against the start of the receipt's Sha256Hex that
        // UserOperations::Payment stores.
        for (const auto& p : t.ListPayments(call.pathId)) {
            list.push_back({{"orderId", p.orderId},
                            {"productId", p.productId},
                            {"purchaseTime", p.purchaseTime},
                            {"priceMicros", p.priceMicros},
                            {"currency", p.currency},
                            {"receiptFingerprint", p.receiptFingerprint.substr(0, 8)}});
        }
        return Outcome::Discard(Reply::Ok({{"payments", std::move(list)}}));
    });
}

}  // namespace Vorn::Server
