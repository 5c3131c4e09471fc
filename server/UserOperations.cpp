/*
 * Serves the accounts: registering, logging in, saved documents, links to Facebook ids, inboxes,
 * pushes and payments. Register and Login open their own transactions. The other handlers go
 * through AsAccount, which turns the session token into an account and passes it with the open
 * transaction to the handler's lambda; SetData tries a shorter way first. The lambda returns an
 * Outcome, which holds the reply and whether to commit. Storage gets session tokens only as hashes
 * and account secrets only sealed. Handlers that reach another player look the account up by its
 * linked Facebook id and ask the graph whether the two are friends.
 */
#include "server/UserOperations.h"

#include "server/JsonInput.h"
#include "server/Secrets.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace Vorn::Server {

namespace {

using Json = nlohmann::ordered_json;

// Applies to the private and the public document separately, so one save may carry twice this.
constexpr size_t MaxDocumentBytes = 64 * 1024;
constexpr size_t MaxPayloadBytes = 4 * 1024;
constexpr size_t MaxFriends = 5000;
// Shared by account uids, Facebook ids, order ids and product ids, and counted in bytes.
constexpr size_t MaxIdLength = 128;
// Bounds a session token before it is hashed and a login secret before it is compared.
constexpr size_t MaxCredentialLength = 256;
constexpr size_t MaxPushIdLength = 4096;
// This and the text limit are measured with CharacterCount, unlike the byte limits around them.
constexpr size_t MaxTitleCharacters = 100;
constexpr size_t MaxTextCharacters = 500;
constexpr size_t MaxReceiptBytes = 64 * 1024;
// A session's last use is written at most once a minute, so that reads stay reads, and at least
// four times within the idle time, so that a session in constant use never expires.
constexpr int64_t MaxTouchIntervalMs = 60 * 1000;
constexpr int64_t MinuteMs = 60 * 1000;
// Idle sessions and old rate counts removed at most per new session: the housekeeping rides on
// the making of sessions and costs each of them a bounded amount. Sessions are made faster than
// they go idle, so it keeps up.
constexpr int64_t HousekeepingBatch = 64;
// A request id is kept this long: a request sent again comes seconds after the first (an HTTP
// client sending it once more on a new connection when the first ended without an answer).
constexpr int64_t SentRequestKeepMs = 24LL * 3600 * 1000;
// Old request ids removed per request that names one: more than one, so that they never pile up.
constexpr int64_t SentRequestBatch = 4;
constexpr size_t MaxRequestIdLength = 64;

bool ValidRequestId(const std::string& id) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    return !id.empty() && id.size() <= MaxRequestIdLength && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

// A quarter of the idle time in milliseconds, kept between 1 ms and a minute. An idle time of 120
// s gives 30000 ms, and one of 3600 s would give 900000 ms but is cut to 60000. The lower bound
// keeps the interval positive when the idle time is 0.
int64_t TouchIntervalMs(int64_t idleSeconds) {
    return std::clamp<int64_t>(idleSeconds * 1000 / 4, 1, MaxTouchIntervalMs);
}

// Checks the length only, not the characters, so it is looser than SocialGraph::IsUserId.
bool ValidId(const std::string& id) { return !id.empty() && id.size() <= MaxIdLength; }

// Unreadable JSON and JSON that is not an object both come back empty, so the handlers answer them
// with the same 400 as a missing field.
std::optional<Json> BodyObject(const Call& call) {
    auto body = ParseStrictJson(call.body);
    if (!body || !body->is_object()) return std::nullopt;
    return body;
}

// The inbox as its owner sees it, with sender and time. GetFriendData builds a shorter list of its
// own for other players.
Json InboxJson(const std::vector<Storage::InboxRecord>& inbox) {
    auto list = Json::array();
    for (const auto& item : inbox) {
        list.push_back({{"seqId", item.seqId}, {"payload", item.payload}, {"senderFbId", item.senderFbId}, {"time", item.time}});
    }
    return list;
}

}  // namespace

// Finds the account by the hash of the session token and runs work in the same transaction, so
// work sees the account as that transaction read it. An unusable token is refused before storage
// is asked. Work may capture by reference, because Transact has returned before the handler does.
Reply UserOperations::AsAccount(const char* operation, const Call& call, const Work& work) {
    if (call.sessionToken.empty() || call.sessionToken.size() > MaxCredentialLength) {
        return Reply::Refuse(401, "no session");
    }
    const std::string hash = Sha256Hex(call.sessionToken);
    return _context.Transact(operation, [&](Storage::IOperationRecords& t) {
        const int64_t now = _context.Now();
        const int64_t idleSeconds = _context.Settings().sessionIdleSeconds;
        // Both in one read: on PostgreSQL every statement is a round trip.
        auto found = t.FindSessionAccount(hash);
        // The comparison is strict: with an idle time of 3600 s, a session last used 3600000 ms
        // ago still counts and one a millisecond older does not. Unknown and expired sessions get
        // the same answer.
        if (!found || found->session.lastUsed + idleSeconds * 1000 < now) {
            return Outcome::Discard(Reply::Refuse(401, "unknown session"));
        }
        const bool touched = now - found->session.lastUsed >= TouchIntervalMs(idleSeconds);
        if (touched) t.TouchSession(hash, now);
        Outcome outcome = work(t, found->account);
        // A handler that only reads returns Discard, which would lose the new time of last use.
        // The flag is therefore raised when the session was touched, and never lowered.
        outcome.commit = outcome.commit || touched;
        return outcome;
    });
}

// Makes a session for uid and returns its token. Only the hash is stored, so the returned text
// cannot be read back later and has to reach the client in this reply. The caller must commit, or
// the token names a session that does not exist.
std::string UserOperations::NewSession(Storage::IOperationRecords& t, const std::string& uid) {
    const int64_t now = _context.Now();
    // Housekeeping rides on the making of sessions, which is rare beside the other requests.
    t.DeleteSessionsUsedBefore(now - _context.Settings().sessionIdleSeconds * 1000, HousekeepingBatch);
    // Counts older than two windows count no more (a window's slots reach back a little further
    // than the window).
    t.DeleteRateCountsBefore(now - 2 * MinuteMs, HousekeepingBatch);
    // Trimmed to one below the limit to leave room for the session inserted next: a limit of 5
    // keeps 4 old ones. The max keeps a limit of 0 from asking for -1, so the new session is made
    // even then.
    t.TrimSessions(uid, std::max<int64_t>(0, _context.Settings().sessionsPerAccount - 1));
    std::string token = RandomHex(32);
    t.InsertSession({Sha256Hex(token), uid, now, now});
    return token;
}

// Opens the sealed secret with the server's key. Empty when that fails, which is logged with the
// uid alone. Login then answers as for a wrong account, FacebookLogin with a 503.
std::optional<std::string> UserOperations::SecretOf(const Storage::AccountRecord& account) {
    auto secret = _context.Key().Open(account.secretBox);
    if (!secret) {
        _context.LogLine(fmt::format("The secret of account {0} cannot be opened with the server key", account.uid));
    }
    return secret;
}

// Empty means the caller may go on. A malformed id, a caller without a linked id and a stranger
// all get the same 403, and the graph is asked only once both ids are there. The list an account
// stores through SetFriends plays no part in this.
std::optional<Reply> UserOperations::RefusedAsNoFriend(Storage::IGraphReads& t, const Storage::AccountRecord& caller,
                                                       const std::string& fbId) {
    if (!ValidId(fbId) || caller.fbId.empty() || !t.AreGraphFriends(caller.fbId, fbId)) {
        return Reply::Refuse(403, "not friends");
    }
    return std::nullopt;
}

// Empty means the request is new and the caller should carry it out; a reply means stop and send
// that. A request without an id is not checked for repeats. Ids are recorded per account, so two
// accounts may use the same one.
std::optional<Reply> UserOperations::SentBefore(Storage::IOperationRecords& t, const Call& call,
                                               const Storage::AccountRecord& caller, int64_t now) {
    if (call.requestId.empty()) return std::nullopt;
    if (!ValidRequestId(call.requestId)) return Reply::Refuse(400, "a request id is 1 to 64 letters, digits, - or _");
    // False means this account has sent the id before. The repeat gets the 204 that the first one
    // got on success, and nothing is delivered twice.
    if (!t.RecordSentRequest(caller.uid, call.requestId, now)) return Reply::NoContent();
    t.DeleteSentRequestsBefore(now - SentRequestKeepMs, SentRequestBatch);
    return std::nullopt;
}

// Gives either the proven Facebook id or the refusal to send, and callers test for the Reply
// first.
std::variant<std::string, Reply> UserOperations::CheckedFacebookId(const Call& call, Storage::IGraphReads& t) {
    auto body = BodyObject(call);
    auto fbId = body ? TextField(*body, "fbId") : std::nullopt;
    auto fbToken = body ? TextField(*body, "fbToken") : std::nullopt;
    if (!fbId || !ValidId(*fbId) || !fbToken) return Reply::Refuse(400, "expected {\"fbId\": text, \"fbToken\": text}");
    auto info = _graph.Inspect(t, *fbToken);
    // A valid token is not enough: it must belong to the id in the body, or a player could claim
    // another person's id with a token of their own.
    if (!info.valid || info.userId != *fbId) {
        return Reply::Refuse(403, "the Facebook token is not valid for this id and app");
    }
    return *fbId;
}

Reply UserOperations::Register(const Call& call) {
    return _context.Transact("Register", [&](Storage::IOperationRecords& t) {
        const int64_t now = _context.Now();
        // 0: no limit here. Behind a balancer every registration comes from the balancer's
        // address, and one shared counter would make concurrent registrations conflict; the
        // balancer limits by the player's own address instead.
        const int64_t limit = _context.Settings().registerPerMinute;
        if (limit > 0 && !t.TakeRate("register:" + call.remoteAddress, now, MinuteMs, limit)) {
            return Outcome::Discard(Reply::Refuse(429, "too many registrations"));
        }
        Storage::AccountRecord account;
        // Drawn inside the transaction, so every run of it uses a new uid and secret. When the
        // insert below reports failure, the 503 invites the client to call again, which draws
        // another uid.
        account.uid = RandomHex(16);
        const std::string secret = RandomHex(32);
        account.secretBox = _context.Key().Seal(secret);
        account.created = now;
        if (!t.InsertAccount(account)) return Outcome::Discard(Reply::Refuse(503, "try again"));
        const std::string token = NewSession(t, account.uid);
        // The secret goes out in plain here, while the account keeps only the sealed form. The
        // client needs uid and secret together for Login.
        return Outcome::Commit(Reply::Ok({{"uid", account.uid}, {"secret", secret}, {"sessionToken", token}}));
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
    // Oversized credentials get the answer of a wrong account, without opening a transaction.
    if (uid->size() > MaxIdLength || secret->size() > MaxCredentialLength) return Reply::Refuse(401, "wrong account");
    return _context.Transact("Login", [&](Storage::IOperationRecords& t) {
        auto account = t.FindAccount(*uid);
        // Stays empty for an unknown uid and for a secret that does not open. The match below also
        // asks for has_value(), so neither case can log in.
        auto stored = account ? SecretOf(*account) : std::nullopt;
        // Compared even without an account, so that the answer takes as long either way.
        const bool matches = ConstantTimeEquals(stored.value_or(std::string(64, '\0')), *secret) && stored.has_value();
        if (!matches) return Outcome::Discard(Reply::Refuse(401, "wrong account"));
        // Checked after the secret, so only the account's owner gets this answer. With a minimum
        // of 12, a client of version 11 is told to update and gets no session, while version 12
        // logs in.
        if (*version < _context.MinClientVersion()) {
            return Outcome::Discard(Reply::Ok({{"sessionToken", ""}, {"forceUpdate", true}}));
        }
        return Outcome::Commit(Reply::Ok({{"sessionToken", NewSession(t, account->uid)}, {"forceUpdate", false}}));
    });
}

Reply UserOperations::GetData(const Call& call) {
    return AsAccount("GetData", call, [](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        // Both documents go out as text fields, the same strings that SetData stored, not as
        // nested JSON.
        return Outcome::Discard(Reply::Ok({{"privateData", account.privateData},
                                           {"publicData", account.publicData},
                                           {"inbox", InboxJson(t.ListInbox(account.uid))}}));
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
    // Run on the spot so that each failed check can return early. It leaves the reason in refusal
    // instead of answering, because the session has to be judged first.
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
        // The revision is taken from the private document alone. The public one is stored along
        // with it and needs none.
        auto stated = Int64Field(*privateDocument, "Revision");
        if (!stated) {
            refusal = Reply::Refuse(400, "the private document has no integer Revision");
            return;
        }
        // The texts are kept exactly as sent rather than written out again from the parsed JSON.
        // The test for a repeated save below relies on that, as it compares them byte for byte.
        privateText = std::move(*privateField);
        publicText = std::move(*publicField);
        revision = *stated;
    }();
    if (!refusal && !call.sessionToken.empty() && call.sessionToken.size() <= MaxCredentialLength) {
        // Most saves come from a live session that needs no touch, with a newer revision: one
        // statement stores those (one round trip to a database server). It needs no more than
        // the statement's own isolation: the revision rule is a condition on the row it changes,
        // and the session only has to have been live as the save began. Any other save leaves
        // everything as it was and takes the whole way below, which tells why; so does a failure
        // here (the whole way reconnects and logs).
        const int64_t untouchedSince = _context.Now() - TouchIntervalMs(_context.Settings().sessionIdleSeconds);
        // With an idle time of four minutes or more, untouchedSince lies 60 s back. A session used
        // 30 s ago can take the short way, while one used two minutes ago goes through AsAccount
        // and is touched there.
        bool stored = false;
        auto status = _context.Storage().TransactStatement([&](Storage::ITransaction& t) {
            stored = t.SetDocumentsOfSession(Sha256Hex(call.sessionToken), untouchedSince, privateText, publicText,
                                             revision);
        });
        // Both are needed: stored is set inside the callback, before the outcome of the
        // transaction itself is known.
        if (status && stored) return Reply::NoContent();
    }
    return AsAccount("SetData", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        // Reached only with a live session, so a bad body sent with a dead session gets the 401
        // and not the 400.
        if (refusal) return Outcome::Discard(*refusal);
        // The same save again (sent once more after its answer was lost on the way) is stored
        // already: answered as stored, not as stale.
        if (revision == account.revision && privateText == account.privateData && publicText == account.publicData) {
            return Outcome::Discard(Reply::NoContent());
        }
        // Only a newer revision replaces: a stale device or a partial save never overwrites.
        if (revision <= account.revision) return Outcome::Discard(Reply::Refuse(409, "stale revision"));
        // With revision 7 stored, revision 8 gets here. Revision 7 with the same texts was
        // answered 204 above, and revision 7 with other texts or revision 6 got the 409.
        t.SetDocuments(account.uid, privateText, publicText, revision);
        return Outcome::Commit(Reply::NoContent());
    });
}

// Links the caller's account to a Facebook id once. Linking the same id again succeeds without a
// write, and a link to another id is never replaced here.
Reply UserOperations::SetFacebookId(const Call& call) {
    return AsAccount("SetFacebookId", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        auto checked = CheckedFacebookId(call, t);
        if (auto* refusal = std::get_if<Reply>(&checked)) return Outcome::Discard(*refusal);
        // A reference into checked, which has to stay alive and unchanged for as long as fbId is
        // used.
        const auto& fbId = std::get<std::string>(checked);
        if (account.fbId == fbId) return Outcome::Discard(Reply::NoContent());
        if (!account.fbId.empty()) return Outcome::Discard(Reply::Refuse(409, "the account is linked to another id"));
        // The lookup catches a link that already exists. SetFbId reports its own failure to take
        // the id, and both end in the same 409.
        if (t.FindUidByFbId(fbId) || !t.SetFbId(account.uid, fbId)) {
            return Outcome::Discard(Reply::Refuse(409, "the id is linked to another account"));
        }
        return Outcome::Commit(Reply::NoContent());
    });
}

// Logs in to the account linked to the Facebook id, which may be another one than the caller's;
// that is how a player gets back to an account from a new device. An id that nobody holds is
// linked to the caller instead, provided the caller has no link yet.
Reply UserOperations::FacebookLogin(const Call& call) {
    return AsAccount("FacebookLogin", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& caller) {
        auto checked = CheckedFacebookId(call, t);
        if (auto* refusal = std::get_if<Reply>(&checked)) return Outcome::Discard(*refusal);
        const auto& fbId = std::get<std::string>(checked);
        std::optional<Storage::AccountRecord> target;
        if (auto linked = t.FindUidByFbId(fbId)) {
            target = t.FindAccount(*linked);
        } else if (!caller.fbId.empty()) {
            return Outcome::Discard(Reply::Refuse(409, "the account is linked to another id"));
        } else if (t.SetFbId(caller.uid, fbId)) {
            // A copy read before SetFbId, so its fbId is still the old one. Only its uid and
            // sealed secret are used below.
            target = caller;
        }
        // Empty when the linked account is not found or when SetFbId did not take the id.
        if (!target) return Outcome::Discard(Reply::Refuse(409, "the id is linked to another account"));
        auto secret = SecretOf(*target);
        if (!secret) return Outcome::Discard(Reply::Refuse(503, "the account cannot be opened"));
        // Hands over uid and secret as Register does, so the client can use Login for this account
        // from now on.
        return Outcome::Commit(
            Reply::Ok({{"uid", target->uid}, {"secret", *secret}, {"sessionToken", NewSession(t, target->uid)}}));
    });
}

Reply UserOperations::SetFriends(const Call& call) {
    return AsAccount("SetFriends", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        auto body = BodyObject(call);
        // The key is tested with contains first, because operator[] on a body that is not const
        // would add a missing "friends" as null.
        if (!body || !body->contains("friends") || !(*body)["friends"].is_array()) {
            return Outcome::Discard(Reply::Refuse(400, "expected {\"friends\": [text]}"));
        }
        const auto& list = (*body)["friends"];
        // A list of exactly 5000 is accepted and an empty one too. One bad id refuses the whole
        // list, as nothing is stored until the loop has ended.
        if (list.size() > MaxFriends) return Outcome::Discard(Reply::Refuse(413, "more than 5000 friends"));
        std::vector<std::string> friends;
        for (const auto& id : list) {
            if (!id.is_string() || !ValidId(id.get<std::string>())) {
                return Outcome::Discard(Reply::Refuse(400, "friends are ids"));
            }
            friends.push_back(id.get<std::string>());
        }
        t.SetFriends(account.uid, friends);
        return Outcome::Commit(Reply::NoContent());
    });
}

Reply UserOperations::GetFriendData(const Call& call) {
    return AsAccount("GetFriendData", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& caller) {
        // The length is checked before storage is asked. An unusable id then ends in the same 404
        // as an id without an account.
        auto uid = ValidId(call.pathId) ? t.FindUidByFbId(call.pathId) : std::nullopt;
        auto friendAccount = uid ? t.FindAccount(*uid) : std::nullopt;
        if (!friendAccount) return Outcome::Discard(Reply::Refuse(404, "no account is linked to that id"));
        if (auto refusal = RefusedAsNoFriend(t, caller, call.pathId)) return Outcome::Discard(*refusal);
        auto inbox = Json::array();
        for (const auto& item : t.ListInbox(friendAccount->uid)) {
            // The friend's messages are given without sender and time, which GetData shows only to
            // the owner.
            inbox.push_back({{"seqId", item.seqId}, {"payload", item.payload}});
        }
        return Outcome::Discard(Reply::Ok({{"publicData", friendAccount->publicData}, {"inbox", std::move(inbox)}}));
    });
}

Reply UserOperations::PostToInbox(const Call& call) {
    return AsAccount("PostToInbox", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& caller) {
        auto body = BodyObject(call);
        auto payload = body ? TextField(*body, "payload") : std::nullopt;
        if (!payload) return Outcome::Discard(Reply::Refuse(400, "expected {\"payload\": text}"));
        if (payload->size() > MaxPayloadBytes) return Outcome::Discard(Reply::Refuse(413, "the payload is over 4 KiB"));
        // Parsed only to make sure it is a JSON object. The inbox stores the text itself.
        auto message = ParseStrictJson(*payload);
        if (!message || !message->is_object()) {
            return Outcome::Discard(Reply::Refuse(400, "the payload must be a JSON object"));
        }
        // Friendship comes before the lookup of the recipient, so a stranger gets a 403 whether or
        // not the id has an account. GetFriendData looks the account up first.
        if (auto refusal = RefusedAsNoFriend(t, caller, call.pathId)) return Outcome::Discard(*refusal);
        auto recipient = t.FindUidByFbId(call.pathId);
        if (!recipient) return Outcome::Discard(Reply::Refuse(404, "no account is linked to that id"));
        const int64_t now = _context.Now();
        // Comes before the rate and the cap, so a request sent again does not use up the sender's
        // allowance and is not refused because the inbox has filled up since.
        if (auto before = SentBefore(t, call, caller, now)) return Outcome::Discard(*before);
        // SendPush counts under the same key, so messages and pushes share one allowance: with 30
        // sends per minute, 20 messages leave 10 pushes.
        if (!t.TakeRate("send:" + caller.uid, now, MinuteMs, _context.Settings().sendsPerMinute)) {
            return Outcome::Discard(Reply::Refuse(429, "too many messages"));
        }
        // With a cap of 100, an inbox of 99 takes one more message and an inbox of 100 takes none.
        if (t.CountInbox(*recipient) >= _context.Settings().inboxCap) {
            return Outcome::Discard(Reply::Refuse(429, "the inbox is full"));
        }
        // The sender is the caller's linked id, whatever the body says.
        t.AppendInbox(*recipient, *payload, caller.fbId, now);
        return Outcome::Commit(Reply::NoContent());
    });
}

Reply UserOperations::DeleteInbox(const Call& call) {
    return AsAccount("DeleteInbox", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        auto body = BodyObject(call);
        auto seqId = body ? Int32Field(*body, "seqId") : std::nullopt;
        if (!seqId) return Outcome::Discard(Reply::Refuse(400, "expected {\"seqId\": integer}"));
        t.DeleteInbox(account.uid, *seqId);
        // Listed after the deletion in the same transaction, so the client gets its inbox as it
        // now stands.
        return Outcome::Commit(Reply::Ok({{"inbox", InboxJson(t.ListInbox(account.uid))}}));
    });
}

Reply UserOperations::SetPush(const Call& call) {
    return AsAccount("SetPush", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        auto body = BodyObject(call);
        auto system = body ? TextField(*body, "pushSystem") : std::nullopt;
        auto pushId = body ? TextField(*body, "pushId") : std::nullopt;
        // An empty push id is refused because SendPush reads an empty one on the account as "no
        // device registered".
        if (!system || *system != "android" || !pushId || pushId->empty()) {
            return Outcome::Discard(Reply::Refuse(400, "expected {\"pushSystem\": \"android\", \"pushId\": text}"));
        }
        if (pushId->size() > MaxPushIdLength) return Outcome::Discard(Reply::Refuse(413, "the push id is too long"));
        t.SetPush(account.uid, *system, *pushId);
        return Outcome::Commit(Reply::NoContent());
    });
}

Reply UserOperations::SendPush(const Call& call) {
    return AsAccount("SendPush", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& caller) {
        auto body = BodyObject(call);
        auto title = body ? TextField(*body, "title") : std::nullopt;
        auto text = body ? TextField(*body, "text") : std::nullopt;
        if (!title || !text) {
            return Outcome::Discard(Reply::Refuse(400, "expected {\"title\": text, \"text\": text, \"batch\": integer}"));
        }
        if (CharacterCount(*title) > MaxTitleCharacters || CharacterCount(*text) > MaxTextCharacters) {
            return Outcome::Discard(Reply::Refuse(413, "title over 100 or text over 500 characters"));
        }
        // The checks run in the order of PostToInbox: friendship, recipient, repeated request,
        // rate.
        if (auto refusal = RefusedAsNoFriend(t, caller, call.pathId)) return Outcome::Discard(*refusal);
        auto uid = t.FindUidByFbId(call.pathId);
        auto recipient = uid ? t.FindAccount(*uid) : std::nullopt;
        if (!recipient) return Outcome::Discard(Reply::Refuse(404, "no account is linked to that id"));
        const int64_t now = _context.Now();
        if (auto before = SentBefore(t, call, caller, now)) return Outcome::Discard(*before);
        if (!t.TakeRate("send:" + caller.uid, now, MinuteMs, _context.Settings().sendsPerMinute)) {
            return Outcome::Discard(Reply::Refuse(429, "too many messages"));
        }
        // A recipient without a registered device gets nothing; that is not the sender's fault.
        if (!recipient->pushId.empty()) {
            // The push is written as a row and not delivered here. A recipient without a device
            // costs the sender one send all the same and brings the same 204, so the sender cannot
            // tell the difference.
            t.InsertPush({0, recipient->uid, call.pathId, caller.fbId, recipient->pushSystem, recipient->pushId, *title,
                          *text, now});
        }
        return Outcome::Commit(Reply::NoContent());
    });
}

// Unwraps the receipt layer by layer: Base64, then the JSON envelope, then the jsonData text,
// whose signature is checked before its content is read. Each layer that fails ends the call with
// its own refusal, and only a purchase that passes them all is recorded.
Reply UserOperations::Payment(const Call& call) {
    return AsAccount("Payment", call, [&](Storage::IOperationRecords& t, const Storage::AccountRecord& account) {
        auto body = BodyObject(call);
        auto receipt = body ? TextField(*body, "receipt") : std::nullopt;
        if (!receipt) return Outcome::Discard(Reply::Refuse(400, "expected {\"receipt\": text}"));
        if (receipt->size() > MaxReceiptBytes) return Outcome::Discard(Reply::Refuse(413, "the receipt is too large"));
        auto decoded = DecodeBase64(*receipt);
        auto envelope = decoded ? ParseStrictJson(*decoded) : std::nullopt;
        auto jsonData = envelope ? TextField(*envelope, "jsonData") : std::nullopt;
        auto signatureText = envelope ? TextField(*envelope, "signature") : std::nullopt;
        auto priceMicros = envelope ? Int64Field(*envelope, "priceMicros") : std::nullopt;
        auto currency = envelope ? TextField(*envelope, "currency") : std::nullopt;
        // With the four named fields present, a size of 4 means there are no others. A price of 0
        // is accepted, a negative one is not.
        if (!envelope || !envelope->is_object() || envelope->size() != 4 || !jsonData || !signatureText || !priceMicros ||
            !currency || *priceMicros < 0 || currency->empty() || currency->size() > 16) {
            return Outcome::Discard(
                Reply::Refuse(400, "the receipt must be Base64 of {jsonData, signature, priceMicros, currency}"));
        }
        auto signature = DecodeBase64(*signatureText);
        // An Ed25519 signature is 64 bytes long.
        if (!signature || signature->size() != 64) {
            return Outcome::Discard(Reply::Refuse(400, "the signature must be Base64 of 64 bytes"));
        }
        // The signature is checked over the exact jsonData text, so parsing it and writing it out
        // again first would break the check. Without a configured store key every receipt is
        // refused.
        if (_context.StorePublicKey().empty() || !VerifyEd25519(*jsonData, *signature, _context.StorePublicKey())) {
            return Outcome::Discard(Reply::Refuse(403, "the receipt's signature does not verify"));
        }
        auto purchase = ParseStrictJson(*jsonData);
        auto orderId = purchase ? TextField(*purchase, "orderId") : std::nullopt;
        auto productId = purchase ? TextField(*purchase, "productId") : std::nullopt;
        auto purchaseToken = purchase ? TextField(*purchase, "purchaseToken") : std::nullopt;
        auto purchaseTime = purchase ? Int64Field(*purchase, "purchaseTime") : std::nullopt;
        if (!orderId || !ValidId(*orderId) || !productId || productId->size() > MaxIdLength || !purchaseToken ||
            !purchaseTime) {
            return Outcome::Discard(
                Reply::Refuse(400, "jsonData lacks orderId, productId, purchaseToken or purchaseTime"));
        }
        // A duplicate order is answered like the first and recorded once.
        t.InsertPayment({*orderId, account.uid, *productId, *purchaseTime, *priceMicros, *currency, Sha256Hex(*receipt),
                         _context.Now()});
        return Outcome::Commit(Reply::NoContent());
    });
}

}  // namespace Vorn::Server
