#include "server/UserOperations.h"

#include "server/JsonInput.h"
#include "server/Secrets.h"

#include <fmt/format.h>

namespace Vorn::Server {

namespace {

using Json = nlohmann::ordered_json;

constexpr size_t MaxDocumentBytes = 64 * 1024;
constexpr size_t MaxPayloadBytes = 4 * 1024;
constexpr size_t MaxFriends = 5000;
constexpr size_t MaxIdLength = 128;
constexpr size_t MaxCredentialLength = 256;
constexpr size_t MaxPushIdLength = 4096;
constexpr size_t MaxTitleCharacters = 100;
constexpr size_t MaxTextCharacters = 500;
constexpr size_t MaxReceiptBytes = 64 * 1024;
// A session's last use is written at most this often, so that reads stay reads.
constexpr int64_t TouchIntervalMs = 60 * 1000;
constexpr int64_t MinuteMs = 60 * 1000;

bool ValidId(const std::string& id) { return !id.empty() && id.size() <= MaxIdLength; }

std::optional<Json> BodyObject(const Call& call) {
    auto body = ParseStrictJson(call.body);
    if (!body || !body->is_object()) return std::nullopt;
    return body;
}

Json InboxJson(const std::vector<Storage::InboxRecord>& inbox) {
    auto list = Json::array();
    for (const auto& item : inbox) {
        list.push_back({{"seqId", item.seqId}, {"payload", item.payload}, {"senderFbId", item.senderFbId}, {"time", item.time}});
    }
    return list;
}

}  // namespace

Reply UserOperations::AsAccount(const char* operation, const Call& call, const Work& work) {
    if (call.sessionToken.empty() || call.sessionToken.size() > MaxCredentialLength) {
        return Reply::Refuse(401, "no session");
    }
    const std::string hash = Sha256Hex(call.sessionToken);
    return _context.Transact(operation, [&](Storage::ITransaction& t, Reply& reply) {
        const int64_t now = _context.Now();
        auto session = t.FindSession(hash);
        if (!session || session->lastUsed + _context.Settings().sessionIdleSeconds * 1000 < now) {
            reply = Reply::Refuse(401, "unknown session");
            return false;
        }
        auto account = t.FindAccount(session->uid);
        if (!account) {
            reply = Reply::Refuse(401, "unknown session");
            return false;
        }
        const bool touched = now - session->lastUsed >= TouchIntervalMs;
        if (touched) t.TouchSession(hash, now);
        const bool commit = work(t, *account, reply);
        return commit || touched;
    });
}

std::string UserOperations::NewSession(Storage::ITransaction& t, const std::string& uid) {
    const int64_t now = _context.Now();
    // Housekeeping rides on the making of sessions, which is rare beside the other requests.
    t.DeleteSessionsUsedBefore(now - _context.Settings().sessionIdleSeconds * 1000);
    t.DeleteRateEventsBefore(now - MinuteMs);
    std::string token = RandomHex(32);
    t.InsertSession({Sha256Hex(token), uid, now, now});
    return token;
}

std::optional<std::string> UserOperations::SecretOf(const Storage::AccountRecord& account) {
    auto secret = _context.Key().Open(account.secretBox);
    if (!secret) {
        _context.LogLine(fmt::format("The secret of account {0} cannot be opened with the server key", account.uid));
    }
    return secret;
}

bool UserOperations::CheckFriend(Storage::ITransaction& t, const Storage::AccountRecord& caller,
                                 const std::string& fbId, Reply& reply) {
    if (caller.fbId.empty() || !t.AreGraphFriends(caller.fbId, fbId)) {
        reply = Reply::Refuse(403, "not friends");
        return false;
    }
    return true;
}

std::optional<std::string> UserOperations::CheckedFacebookId(const Call& call, Storage::ITransaction& t,
                                                             Reply& reply) {
    auto body = BodyObject(call);
    auto fbId = body ? TextField(*body, "fbId") : std::nullopt;
    auto fbToken = body ? TextField(*body, "fbToken") : std::nullopt;
    if (!fbId || !ValidId(*fbId) || !fbToken) {
        reply = Reply::Refuse(400, "expected {\"fbId\": text, \"fbToken\": text}");
        return std::nullopt;
    }
    auto info = _graph.Inspect(t, *fbToken);
    if (!info.valid || info.userId != *fbId) {
        reply = Reply::Refuse(403, "the Facebook token is not valid for this id and app");
        return std::nullopt;
    }
    return fbId;
}

Reply UserOperations::Register(const Call& call) {
    return _context.Transact("Register", [&](Storage::ITransaction& t, Reply& reply) {
        const int64_t now = _context.Now();
        // 0: no limit here. Behind a balancer every registration comes from the balancer's
        // address, and one shared counter would make concurrent registrations conflict; the
        // balancer limits by the player's own address instead.
        const int64_t limit = _context.Settings().registerPerMinute;
        if (limit > 0 && !t.TakeRate("register:" + call.remoteAddress, now, MinuteMs, limit)) {
            reply = Reply::Refuse(429, "too many registrations");
            return false;
        }
        Storage::AccountRecord account;
        account.uid = RandomHex(16);
        const std::string secret = RandomHex(32);
        account.secretBox = _context.Key().Seal(secret);
        account.created = now;
        if (!t.InsertAccount(account)) {
            reply = Reply::Refuse(503, "try again");
            return false;
        }
        const std::string token = NewSession(t, account.uid);
        reply = Reply::Ok({{"uid", account.uid}, {"secret", secret}, {"sessionToken", token}});
        return true;
    });
}

Reply UserOperations::Login(const Call& call) {
    auto body = BodyObject(call);
    auto uid = body ? TextField(*body, "uid") : std::nullopt;
    auto secret = body ? TextField(*body, "secret") : std::nullopt;
    auto version = body ? Int32Field(*body, "clientVersion") : std::nullopt;
    if (!uid || !secret || !version) {
        return Reply::Refuse(400, "expected {\"uid\": text, \"secret\": text, \"clientVersion\": integer}");
    }
    if (uid->size() > MaxIdLength || secret->size() > MaxCredentialLength) return Reply::Refuse(401, "wrong account");
    return _context.Transact("Login", [&](Storage::ITransaction& t, Reply& reply) {
        auto account = t.FindAccount(*uid);
        auto stored = account ? SecretOf(*account) : std::nullopt;
        // Compared even without an account, so that the answer takes as long either way.
        const bool matches = ConstantTimeEquals(stored.value_or(std::string(64, '\0')), *secret) && stored.has_value();
        if (!matches) {
            reply = Reply::Refuse(401, "wrong account");
            return false;
        }
        if (*version < _context.MinClientVersion()) {
            reply = Reply::Ok({{"sessionToken", ""}, {"forceUpdate", true}});
            return false;
        }
        reply = Reply::Ok({{"sessionToken", NewSession(t, account->uid)}, {"forceUpdate", false}});
        return true;
    });
}

Reply UserOperations::GetData(const Call& call) {
    return AsAccount("GetData", call, [](Storage::ITransaction& t, const Storage::AccountRecord& account, Reply& reply) {
        reply = Reply::Ok({{"privateData", account.privateData},
                           {"publicData", account.publicData},
                           {"inbox", InboxJson(t.ListInbox(account.uid))}});
        return false;
    });
}

Reply UserOperations::SetData(const Call& call) {
    // The body is read and checked before the transaction, so that parsing never holds the
    // database's write lock (SQLite has one writer) nor runs again when a transaction is
    // retried; a refusal of the body still comes after the session's.
    std::optional<Reply> refusal;
    std::string privateText;
    std::string publicText;
    int64_t revision = 0;
    [&] {
        auto body = BodyObject(call);
        auto privateField = body ? TextField(*body, "privateData") : std::nullopt;
        auto publicField = body ? TextField(*body, "publicData") : std::nullopt;
        if (!privateField || !publicField) {
            refusal = Reply::Refuse(400, "expected {\"privateData\": text, \"publicData\": text}");
            return;
        }
        if (privateField->size() > MaxDocumentBytes || publicField->size() > MaxDocumentBytes) {
            refusal = Reply::Refuse(413, "a document is over 64 KiB");
            return;
        }
        auto privateDocument = ParseStrictJson(*privateField);
        auto publicDocument = ParseStrictJson(*publicField);
        if (!privateDocument || !privateDocument->is_object() || !publicDocument || !publicDocument->is_object()) {
            refusal = Reply::Refuse(400, "both documents must be JSON objects");
            return;
        }
        auto stated = Int64Field(*privateDocument, "Revision");
        if (!stated) {
            refusal = Reply::Refuse(400, "the private document has no integer Revision");
            return;
        }
        privateText = std::move(*privateField);
        publicText = std::move(*publicField);
        revision = *stated;
    }();
    return AsAccount("SetData", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account, Reply& reply) {
        if (refusal) {
            reply = *refusal;
            return false;
        }
        // Only a newer revision replaces: a stale device or a partial save never overwrites.
        if (revision <= account.revision) {
            reply = Reply::Refuse(409, "stale revision");
            return false;
        }
        t.SetDocuments(account.uid, privateText, publicText, revision);
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::SetFacebookId(const Call& call) {
    return AsAccount("SetFacebookId", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account,
                                                Reply& reply) {
        auto fbId = CheckedFacebookId(call, t, reply);
        if (!fbId) return false;
        if (account.fbId == *fbId) {
            reply = Reply::NoContent();
            return false;
        }
        if (!account.fbId.empty()) {
            reply = Reply::Refuse(409, "the account is linked to another id");
            return false;
        }
        if (t.FindUidByFbId(*fbId) || !t.SetFbId(account.uid, *fbId)) {
            reply = Reply::Refuse(409, "the id is linked to another account");
            return false;
        }
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::FacebookLogin(const Call& call) {
    return AsAccount("FacebookLogin", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& caller,
                                                Reply& reply) {
        auto fbId = CheckedFacebookId(call, t, reply);
        if (!fbId) return false;
        std::optional<Storage::AccountRecord> target;
        if (auto linked = t.FindUidByFbId(*fbId)) {
            target = t.FindAccount(*linked);
        } else if (!caller.fbId.empty()) {
            reply = Reply::Refuse(409, "the account is linked to another id");
            return false;
        } else if (t.SetFbId(caller.uid, *fbId)) {
            target = caller;
        }
        if (!target) {
            reply = Reply::Refuse(409, "the id is linked to another account");
            return false;
        }
        auto secret = SecretOf(*target);
        if (!secret) {
            reply = Reply::Refuse(503, "the account cannot be opened");
            return false;
        }
        reply = Reply::Ok({{"uid", target->uid}, {"secret", *secret}, {"sessionToken", NewSession(t, target->uid)}});
        return true;
    });
}

Reply UserOperations::SetFriends(const Call& call) {
    return AsAccount("SetFriends", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account,
                                             Reply& reply) {
        auto body = BodyObject(call);
        if (!body || !body->contains("friends") || !(*body)["friends"].is_array()) {
            reply = Reply::Refuse(400, "expected {\"friends\": [text]}");
            return false;
        }
        const auto& list = (*body)["friends"];
        if (list.size() > MaxFriends) {
            reply = Reply::Refuse(413, "more than 5000 friends");
            return false;
        }
        std::vector<std::string> friends;
        for (const auto& id : list) {
            if (!id.is_string() || !ValidId(id.get<std::string>())) {
                reply = Reply::Refuse(400, "friends are ids");
                return false;
            }
            friends.push_back(id.get<std::string>());
        }
        t.SetFriends(account.uid, friends);
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::GetFriendData(const Call& call) {
    return AsAccount("GetFriendData", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& caller,
                                                Reply& reply) {
        auto uid = ValidId(call.pathId) ? t.FindUidByFbId(call.pathId) : std::nullopt;
        auto friendAccount = uid ? t.FindAccount(*uid) : std::nullopt;
        if (!friendAccount) {
            reply = Reply::Refuse(404, "no account is linked to that id");
            return false;
        }
        if (!CheckFriend(t, caller, call.pathId, reply)) return false;
        auto inbox = Json::array();
        for (const auto& item : t.ListInbox(friendAccount->uid)) {
            inbox.push_back({{"seqId", item.seqId}, {"payload", item.payload}});
        }
        reply = Reply::Ok({{"publicData", friendAccount->publicData}, {"inbox", std::move(inbox)}});
        return false;
    });
}

Reply UserOperations::PostToInbox(const Call& call) {
    return AsAccount("PostToInbox", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& caller,
                                              Reply& reply) {
        auto body = BodyObject(call);
        auto payload = body ? TextField(*body, "payload") : std::nullopt;
        if (!payload) {
            reply = Reply::Refuse(400, "expected {\"payload\": text}");
            return false;
        }
        if (payload->size() > MaxPayloadBytes) {
            reply = Reply::Refuse(413, "the payload is over 4 KiB");
            return false;
        }
        auto message = ParseStrictJson(*payload);
        if (!message || !message->is_object()) {
            reply = Reply::Refuse(400, "the payload must be a JSON object");
            return false;
        }
        if (!ValidId(call.pathId) || !CheckFriend(t, caller, call.pathId, reply)) {
            if (reply.status == 204) reply = Reply::Refuse(403, "not friends");
            return false;
        }
        auto recipient = t.FindUidByFbId(call.pathId);
        if (!recipient) {
            reply = Reply::Refuse(404, "no account is linked to that id");
            return false;
        }
        const int64_t now = _context.Now();
        if (!t.TakeRate("send:" + caller.uid, now, MinuteMs, _context.Settings().sendsPerMinute)) {
            reply = Reply::Refuse(429, "too many messages");
            return false;
        }
        if (t.CountInbox(*recipient) >= _context.Settings().inboxCap) {
            reply = Reply::Refuse(429, "the inbox is full");
            return false;
        }
        // The sender is the caller's linked id, whatever the body says.
        t.AppendInbox(*recipient, *payload, caller.fbId, now);
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::DeleteInbox(const Call& call) {
    return AsAccount("DeleteInbox", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account,
                                              Reply& reply) {
        auto body = BodyObject(call);
        auto seqId = body ? Int32Field(*body, "seqId") : std::nullopt;
        if (!seqId) {
            reply = Reply::Refuse(400, "expected {\"seqId\": integer}");
            return false;
        }
        t.DeleteInbox(account.uid, *seqId);
        reply = Reply::Ok({{"inbox", InboxJson(t.ListInbox(account.uid))}});
        return true;
    });
}

Reply UserOperations::SetPush(const Call& call) {
    return AsAccount("SetPush", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account, Reply& reply) {
        auto body = BodyObject(call);
        auto system = body ? TextField(*body, "pushSystem") : std::nullopt;
        auto pushId = body ? TextField(*body, "pushId") : std::nullopt;
        if (!system || *system != "android" || !pushId || pushId->empty()) {
            reply = Reply::Refuse(400, "expected {\"pushSystem\": \"android\", \"pushId\": text}");
            return false;
        }
        if (pushId->size() > MaxPushIdLength) {
            reply = Reply::Refuse(413, "the push id is too long");
            return false;
        }
        t.SetPush(account.uid, *system, *pushId);
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::SendPush(const Call& call) {
    return AsAccount("SendPush", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& caller, Reply& reply) {
        auto body = BodyObject(call);
        auto title = body ? TextField(*body, "title") : std::nullopt;
        auto text = body ? TextField(*body, "text") : std::nullopt;
        if (!title || !text) {
            reply = Reply::Refuse(400, "expected {\"title\": text, \"text\": text, \"batch\": integer}");
            return false;
        }
        if (CharacterCount(*title) > MaxTitleCharacters || CharacterCount(*text) > MaxTextCharacters) {
            reply = Reply::Refuse(413, "title over 100 or text over 500 characters");
            return false;
        }
        if (!ValidId(call.pathId) || !CheckFriend(t, caller, call.pathId, reply)) {
            if (reply.status == 204) reply = Reply::Refuse(403, "not friends");
            return false;
        }
        auto uid = t.FindUidByFbId(call.pathId);
        auto recipient = uid ? t.FindAccount(*uid) : std::nullopt;
        if (!recipient) {
            reply = Reply::Refuse(404, "no account is linked to that id");
            return false;
        }
        const int64_t now = _context.Now();
        if (!t.TakeRate("send:" + caller.uid, now, MinuteMs, _context.Settings().sendsPerMinute)) {
            reply = Reply::Refuse(429, "too many messages");
            return false;
        }
        // A recipient without a registered device gets nothing; that is not the sender's fault.
        if (!recipient->pushId.empty()) {
            t.InsertPush({0, recipient->uid, call.pathId, caller.fbId, recipient->pushSystem, recipient->pushId, *title,
                          *text, now});
        }
        reply = Reply::NoContent();
        return true;
    });
}

Reply UserOperations::Payment(const Call& call) {
    return AsAccount("Payment", call, [&](Storage::ITransaction& t, const Storage::AccountRecord& account, Reply& reply) {
        auto body = BodyObject(call);
        auto receipt = body ? TextField(*body, "receipt") : std::nullopt;
        if (!receipt) {
            reply = Reply::Refuse(400, "expected {\"receipt\": text}");
            return false;
        }
        if (receipt->size() > MaxReceiptBytes) {
            reply = Reply::Refuse(413, "the receipt is too large");
            return false;
        }
        auto decoded = DecodeBase64(*receipt);
        auto envelope = decoded ? ParseStrictJson(*decoded) : std::nullopt;
        auto jsonData = envelope ? TextField(*envelope, "jsonData") : std::nullopt;
        auto signatureText = envelope ? TextField(*envelope, "signature") : std::nullopt;
        auto priceMicros = envelope ? Int64Field(*envelope, "priceMicros") : std::nullopt;
        auto currency = envelope ? TextField(*envelope, "currency") : std::nullopt;
        if (!envelope || !envelope->is_object() || envelope->size() != 4 || !jsonData || !signatureText || !priceMicros ||
            !currency || *priceMicros < 0 || currency->empty() || currency->size() > 16) {
            reply = Reply::Refuse(400, "the receipt must be Base64 of {jsonData, signature, priceMicros, currency}");
            return false;
        }
        auto signature = DecodeBase64(*signatureText);
        if (!signature || signature->size() != 64) {
            reply = Reply::Refuse(400, "the signature must be Base64 of 64 bytes");
            return false;
        }
        if (_context.StorePublicKey().empty() || !VerifyEd25519(*jsonData, *signature, _context.StorePublicKey())) {
            reply = Reply::Refuse(403, "the receipt's signature does not verify");
            return false;
        }
        auto purchase = ParseStrictJson(*jsonData);
        auto orderId = purchase ? TextField(*purchase, "orderId") : std::nullopt;
        auto productId = purchase ? TextField(*purchase, "productId") : std::nullopt;
        auto purchaseToken = purchase ? TextField(*purchase, "purchaseToken") : std::nullopt;
        auto purchaseTime = purchase ? Int64Field(*purchase, "purchaseTime") : std::nullopt;
        if (!orderId || !ValidId(*orderId) || !productId || productId->size() > MaxIdLength || !purchaseToken ||
            !purchaseTime) {
            reply = Reply::Refuse(400, "jsonData lacks orderId, productId, purchaseToken or purchaseTime");
            return false;
        }
        // A duplicate order is answered like the first and recorded once.
        t.InsertPayment({*orderId, account.uid, *productId, *purchaseTime, *priceMicros, *currency, Sha256Hex(*receipt),
                         _context.Now()});
        reply = Reply::NoContent();
        return true;
    });
}

}  // namespace Vorn::Server
