/*
 * Carries out the storage operations as prepared statements on one connection, inside a
 * transaction that its owner begins and ends. A Query binds the values, steps through the rows and
 * resets the statement when it goes out of scope; small helpers build records from a row by column
 * position. Writes that report whether they took effect read the connection's Changes count before
 * another statement runs. Finds and lists that run through Lookup answer empty for a key the
 * database cannot hold, while other writes let that exception reach the caller.
 */
#include "server/storage/SqlTransaction.h"

#include "server/storage/StorageError.h"

#include <algorithm>
#include <utility>

namespace Vorn::Server::Storage {

namespace {

// Slots a rate limit's window is counted in: a bucket keeps at most this many (and one) rows,
// and an event counts for at most a slot longer than the window.
constexpr int64_t RateSlots = 60;

// One run of a prepared statement: binds in order, steps, reads columns, and is reset on leaving
// (an unfinished statement would hold SQLite's savepoints and commits back).
class Query {
public:
    // PostgresConnection keeps its statements in a map keyed by the pointer, not by the text. Pass
    // string literals only: a text built at run time could leave a dangling key or share an
    // address with different SQL.
    Query(ISqlConnection& connection, const char* sql) : _statement(connection.Prepare(sql)) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() { _statement.Reset(); }

    // Values are bound from left to right, and a second Bind goes on from the place the first one
    // reached. The order of the arguments must therefore follow $1, $2 and so on, whatever order
    // the SQL mentions them in.
    template <typename... Values>
    Query& Bind(const Values&... values) {
        (BindOne(values), ...);
        return *this;
    }
    bool Step() { return _statement.Step(); }
    // Runs to the end, for statements whose rows are not read.
    Query& Run() {
        // Stepping until no row is left also completes a statement with RETURNING after its row
        // has been read.
        while (_statement.Step()) {
        }
        return *this;
    }
    // Columns count from 0, while the places of bound values count from 1. Read them before the
    // next Step, which leaves the current row.
    std::string Text(int column) const { return _statement.Text(column); }
    int64_t Int(int column) const { return _statement.Int(column); }
    bool Bool(int column) const { return _statement.Bool(column); }

private:
    void BindOne(const std::string& text) { _statement.Bind(++_place, std::string_view(text)); }
    void BindOne(int64_t value) { _statement.Bind(++_place, value); }
    void BindOne(int32_t value) { _statement.Bind(++_place, static_cast<int64_t>(value)); }
    // A char pointer would pick this overload rather than the string one, since it converts to
    // bool by a built-in conversion. Texts must therefore come as std::string.
    void BindOne(bool value) { _statement.Bind(++_place, static_cast<int64_t>(value ? 1 : 0)); }

    ISqlStatement& _statement;
    int _place = 0;
};

// Runs a lookup; a key the database cannot hold finds nothing (the statement was not sent, so
// the transaction goes on).
template <typename Find>
auto Lookup(Find find) -> decltype(find()) {
    try {
        return find();
    } catch (const UnstorableValue&) {
        // The empty value follows the return type of the lookup: no record, an empty list, 0 or
        // false. Database failures are not caught here and still end the work.
        return {};
    }
}

// The columns of an account (as FindAccount selects them), from column `first` on.
AccountRecord AccountOf(const Query& q, int first = 0) {
    // The fields are filled by position, so the SELECT list, these indexes and the order of
    // members in AccountRecord must change together. The other row helpers depend on the same
    // match.
    return {q.Text(first),        q.Text(first + 1), q.Text(first + 2), q.Text(first + 3), q.Text(first + 4),
            q.Int(first + 5),     q.Text(first + 6), q.Text(first + 7), q.Int(first + 8)};
}
InboxRecord InboxOf(const Query& q) { return {static_cast<int32_t>(q.Int(0)), q.Text(1), q.Text(2), q.Int(3)}; }
PaymentRecord PaymentOf(const Query& q) {
    return {q.Text(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4), q.Text(5), q.Text(6), q.Int(7)};
}
PushRecord PushOf(const Query& q) {
    return {q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Text(6), q.Text(7), q.Int(8)};
}
GraphUser GraphUserOf(const Query& q) { return {q.Text(0), q.Text(1), q.Text(2), q.Bool(3)}; }
AppRequest AppRequestOf(const Query& q) {
    return {q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5), q.Int(6)};
}

}  // namespace

// Adds the account unless its uid or its linked id is already taken; either clash leaves the table
// unchanged and answers false. NULLIF stores an empty fbId as NULL, because the UNIQUE column
// admits many NULLs but only one empty text.
bool SqlTransaction::InsertAccount(const AccountRecord& a) {
    Query(_connection,
          "INSERT INTO accounts (uid, secret_box, fb_id, private_data, public_data, revision, push_system, push_id, "
          "created) VALUES ($1, $2, NULLIF($3, ''), $4, $5, $6, $7, $8, $9) ON CONFLICT DO NOTHING")
        .Bind(a.uid, a.secretBox, a.fbId, a.privateData, a.publicData, a.revision, a.pushSystem, a.pushId, a.created)
        .Run();
    return _connection.Changes() == 1;
}

std::optional<AccountRecord> SqlTransaction::FindAccount(const std::string& uid) {
    return Lookup([&]() -> std::optional<AccountRecord> {
        // COALESCE turns the NULL of an unlinked account back into the empty text that
        // AccountRecord uses.
        Query q(_connection,
                "SELECT uid, secret_box, COALESCE(fb_id, ''), private_data, public_data, revision, push_system, "
                "push_id, created FROM accounts WHERE uid = $1");
        if (!q.Bind(uid).Step()) return std::nullopt;
        return AccountOf(q);
    });
}

// The column is unique, so one row is enough to read. An account whose fb_id is NULL never
// matches, because NULL equals nothing in SQL.
std::optional<std::string> SqlTransaction::FindUidByFbId(const std::string& fbId) {
    return Lookup([&]() -> std::optional<std::string> {
        Query q(_connection, "SELECT uid FROM accounts WHERE fb_id = $1");
        if (!q.Bind(fbId).Step()) return std::nullopt;
        return q.Text(0);
    });
}

bool SqlTransaction::SetFbId(const std::string& uid, const std::string& fbId) {
    // The holder is looked up first instead of letting the unique key fail the statement, which
    // on PostgreSQL would end the whole transaction; a concurrent link of the same id there
    // shows as a conflict and the work runs again.
    {
        // The account's own row is left out, so linking the same id again succeeds. False means
        // that another account holds the id, and nothing is written then.
        Query holder(_connection, "SELECT 1 FROM accounts WHERE fb_id = $1 AND uid <> $2");
        if (holder.Bind(fbId, uid).Step()) return false;
    }
    Query(_connection, "UPDATE accounts SET fb_id = $1 WHERE uid = $2").Bind(fbId, uid).Run();
    return true;
}

void SqlTransaction::SetDocuments(const std::string& uid, const std::string& privateData,
                                  const std::string& publicData, int64_t revision) {
    // The revision rule once more, in the database itself: a stored revision never goes down or
    // repeats, whatever the isolation in force. A save that finds a newer one stored meanwhile
    // runs again, and its caller then sees that newer revision.
    Query(_connection,
          "UPDATE accounts SET private_data = $1, public_data = $2, revision = $3 WHERE uid = $4 AND revision < $3")
        .Bind(privateData, publicData, revision, uid)
        .Run();
    // No changed row has two causes. If the account exists, its revision is already equal or
    // higher, and the error asks for another run; if there is no such account, the call ends
    // quietly. Changes is tested first because FindAccount runs a statement of its own.
    if (_connection.Changes() == 0 && FindAccount(uid)) {
        throw StorageError("a save met a newer revision stored meanwhile", true);
    }
}

// Checks the session, finds its account and saves the documents in one UPDATE, so it also fits a
// transaction of a single statement. False covers an unknown session, one last used at or before
// usedAfter, a revision that is not higher than the stored one, and a text that cannot be stored;
// the caller cannot tell these apart.
bool SqlTransaction::SetDocumentsOfSession(const std::string& tokenHash, int64_t usedAfter,
                                           const std::string& privateData, const std::string& publicData,
                                           int64_t revision) {
    return Lookup([&] {
        Query(_connection,
              "UPDATE accounts SET private_data = $1, public_data = $2, revision = $3 WHERE revision < $3 AND uid = "
              "(SELECT uid FROM sessions WHERE token_hash = $4 AND last_used > $5)")
            .Bind(privateData, publicData, revision, tokenHash, usedAfter)
            .Run();
        return _connection.Changes() == 1;
    });
}

// Replaces the whole list. The old rows go first, since the new ones start at position 0 again and
// would clash with them on the key (uid, position). The position keeps the caller's order, and an
// id given twice is stored twice.
void SqlTransaction::SetFriends(const std::string& uid, const std::vector<std::string>& friends) {
    Query(_connection, "DELETE FROM friends WHERE uid = $1").Bind(uid).Run();
    int64_t position = 0;
    for (const auto& id : friends) {
        Query(_connection, "INSERT INTO friends (uid, position, fb_id) VALUES ($1, $2, $3)").Bind(uid, position++, id).Run();
    }
}

std::vector<std::string> SqlTransaction::Friends(const std::string& uid) {
    return Lookup([&]() -> std::vector<std::string> {
        Query q(_connection, "SELECT fb_id FROM friends WHERE uid = $1 ORDER BY position");
        q.Bind(uid);
        std::vector<std::string> out;
        while (q.Step()) out.push_back(q.Text(0));
        return out;
    });
}

void SqlTransaction::SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) {
    Query(_connection, "UPDATE accounts SET push_system = $1, push_id = $2 WHERE uid = $3").Bind(pushSystem, pushId, uid).Run();
}

// There is no ON CONFLICT here, so a token hash that is already stored fails the statement instead
// of replacing the session.
void SqlTransaction::InsertSession(const SessionRecord& s) {
    Query(_connection, "INSERT INTO sessions (token_hash, uid, created, last_used) VALUES ($1, $2, $3, $4)")
        .Bind(s.tokenHash, s.uid, s.created, s.lastUsed)
        .Run();
}

// Answers the row whatever its age; judging lastUsed is left to the caller.
std::optional<SessionRecord> SqlTransaction::FindSession(const std::string& tokenHash) {
    return Lookup([&]() -> std::optional<SessionRecord> {
        Query q(_connection, "SELECT token_hash, uid, created, last_used FROM sessions WHERE token_hash = $1");
        if (!q.Bind(tokenHash).Step()) return std::nullopt;
        return SessionRecord{q.Text(0), q.Text(1), q.Int(2), q.Int(3)};
    });
}

// The inner join finds nothing when the session's account is gone. The session fills columns 0 to
// 3 and the account starts at column 4, so a column added to the session part moves the offset
// given to AccountOf.
std::optional<SessionAccount> SqlTransaction::FindSessionAccount(const std::string& tokenHash) {
    return Lookup([&]() -> std::optional<SessionAccount> {
        Query q(_connection,
                "SELECT s.token_hash, s.uid, s.created, s.last_used, a.uid, a.secret_box, COALESCE(a.fb_id, ''), "
                "a.private_data, a.public_data, a.revision, a.push_system, a.push_id, a.created "
                "FROM sessions s JOIN accounts a ON a.uid = s.uid WHERE s.token_hash = $1");
        if (!q.Bind(tokenHash).Step()) return std::nullopt;
        return SessionAccount{{q.Text(0), q.Text(1), q.Int(2), q.Int(3)}, AccountOf(q, 4)};
    });
}

void SqlTransaction::TouchSession(const std::string& tokenHash, int64_t now) {
    Query(_connection, "UPDATE sessions SET last_used = $1 WHERE token_hash = $2").Bind(now, tokenHash).Run();
}

// Removes at most `most` of the longest unused sessions and answers how many went. The limit sits
// in a subquery because PostgreSQL's DELETE has no LIMIT. An answer below `most` means that no
// older ones were left for this transaction to see.
int64_t SqlTransaction::DeleteSessionsUsedBefore(int64_t cutoff, int64_t most) {
    Query(_connection,
          "DELETE FROM sessions WHERE token_hash IN (SELECT token_hash FROM sessions WHERE last_used < $1 "
          "ORDER BY last_used LIMIT $2)")
        .Bind(cutoff, most)
        .Run();
    return _connection.Changes();
}

// Keeps the newest `keep` sessions of the account by creation time, not by last use. With 7
// sessions and keep 5, the 2 created first are deleted.
int64_t SqlTransaction::TrimSessions(const std::string& uid, int64_t keep) {
    int64_t count = 0;
    {
        Query q(_connection, "SELECT COUNT(*) FROM sessions WHERE uid = $1");
        count = q.Bind(uid).Step() ? q.Int(0) : 0;
    }
    if (count <= keep) return 0;
    // The token hash settles equal creation times, and its byte order makes both databases choose
    // the same rows.
    Query(_connection,
          "DELETE FROM sessions WHERE token_hash IN (SELECT token_hash FROM sessions WHERE uid = $1 "
          "ORDER BY created, token_hash{bytes} LIMIT $2)")
        .Bind(uid, count - keep)
        .Run();
    return _connection.Changes();
}

int32_t SqlTransaction::AppendInbox(const std::string& uid, const std::string& payload,
                                    const std::string& senderFbId, int64_t time) {
    // The counter lives in the account row: taking a number locks that row until commit, so
    // concurrent senders (in any process) get consecutive numbers, and a number of a deleted or
    // rolled-back message is never handed out again.
    int64_t seq = 0;
    {
        // RETURNING sees the row after the update, so 1 is taken off to get the number reserved
        // here. A new account has inbox_next 1: the update stores 2 and the message gets 1.
        Query q(_connection, "UPDATE accounts SET inbox_next = inbox_next + 1 WHERE uid = $1 RETURNING inbox_next - 1");
        if (!q.Bind(uid).Step()) throw StorageError("AppendInbox: no account " + uid);
        seq = q.Int(0);
        // The number is read before this call, which steps past the row and finishes the update
        // before the insert below.
        q.Run();
    }
    Query(_connection, "INSERT INTO inbox (uid, seq_id, payload, sender_fb_id, time) VALUES ($1, $2, $3, $4, $5)")
        .Bind(uid, seq, payload, senderFbId, time)
        .Run();
    return static_cast<int32_t>(seq);
}

// Newest first, since the numbers rise with each message.
std::vector<InboxRecord> SqlTransaction::ListInbox(const std::string& uid) {
    return Lookup([&]() -> std::vector<InboxRecord> {
        Query q(_connection, "SELECT seq_id, payload, sender_fb_id, time FROM inbox WHERE uid = $1 ORDER BY seq_id DESC");
        q.Bind(uid);
        std::vector<InboxRecord> out;
        while (q.Step()) out.push_back(InboxOf(q));
        return out;
    });
}

int64_t SqlTransaction::CountInbox(const std::string& uid) {
    return Lookup([&]() -> int64_t {
        Query q(_connection, "SELECT COUNT(*) FROM inbox WHERE uid = $1");
        return q.Bind(uid).Step() ? q.Int(0) : 0;
    });
}

// Removes only the message; the account's counter stays, so later messages go on from where it
// was.
void SqlTransaction::DeleteInbox(const std::string& uid, int32_t seqId) {
    Query(_connection, "DELETE FROM inbox WHERE uid = $1 AND seq_id = $2").Bind(uid, seqId).Run();
}

// True only when this call stored the order. For an orderId already present the first record stays
// as it was, even if the uid or price given now differs, so the answer shows whether a purchase is
// new.
bool SqlTransaction::InsertPayment(const PaymentRecord& p) {
    Query(_connection,
          "INSERT INTO payments (order_id, uid, product_id, purchase_time, price_micros, currency, receipt_fingerprint, "
          "recorded) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING")
        .Bind(p.orderId, p.uid, p.productId, p.purchaseTime, p.priceMicros, p.currency, p.receiptFingerprint, p.recorded)
        .Run();
    return _connection.Changes() == 1;
}

// Oldest recorded first; the order id in byte order settles equal times the same way on both
// databases.
std::vector<PaymentRecord> SqlTransaction::ListPayments(const std::string& uid) {
    return Lookup([&]() -> std::vector<PaymentRecord> {
        Query q(_connection,
                "SELECT order_id, uid, product_id, purchase_time, price_micros, currency, receipt_fingerprint, recorded "
                "FROM payments WHERE uid = $1 ORDER BY recorded, order_id{bytes}");
        q.Bind(uid);
        std::vector<PaymentRecord> out;
        while (q.Step()) out.push_back(PaymentOf(q));
        return out;
    });
}

int64_t SqlTransaction::InsertPush(const PushRecord& p) {
    Query q(_connection,
            "INSERT INTO pushes (recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, text, time) "
            "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id");
    q.Bind(p.recipientUid, p.recipientFbId, p.senderFbId, p.pushSystem, p.pushId, p.title, p.text, p.time);
    // Answers 0 should the statement give no row. The id is read before Run moves past it.
    const int64_t id = q.Step() ? q.Int(0) : 0;
    q.Run();
    return id;
}

// The bound is exclusive, so a reader passes the last id it has seen to get what follows. Only a
// number is bound, so no Lookup is needed.
std::vector<PushRecord> SqlTransaction::ListPushes(int64_t afterId) {
    Query q(_connection,
            "SELECT id, recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, text, time "
            "FROM pushes WHERE id > $1 ORDER BY id");
    q.Bind(afterId);
    std::vector<PushRecord> out;
    while (q.Step()) out.push_back(PushOf(q));
    return out;
}

// Counts an event against the bucket's limit and answers whether it is allowed. A refused event is
// not counted, so repeated attempts do not lengthen the wait. Reading and raising the count are
// separate statements and rely on the transaction to keep concurrent callers apart.
bool SqlTransaction::TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) {
    // A window of 60000 ms gives slots of 1000 ms. Windows under 60 ms would give 0, which the
    // next line cannot divide by, hence the minimum of 1.
    const int64_t slotMs = std::max<int64_t>(1, windowMs / RateSlots);
    const int64_t slot = now - now % slotMs;
    // Counted: every slot that overlaps the window (now - windowMs, now]. Older slots of this
    // bucket go at once, so a bucket holds a bounded number of rows and each step reads and
    // writes a few of them by key, however many events there were.
    const int64_t oldestCounted = now - windowMs - slotMs + 1;
    Query(_connection, "DELETE FROM rate_counts WHERE bucket = $1 AND slot < $2").Bind(bucket, oldestCounted).Run();
    int64_t counted = 0;
    {
        // The delete above has already removed the old slots, so the sum needs no time condition.
        // COALESCE gives 0 for a bucket without rows, where SUM would be NULL.
        Query q(_connection, "SELECT COALESCE(SUM(count), 0) FROM rate_counts WHERE bucket = $1");
        counted = q.Bind(bucket).Step() ? q.Int(0) : 0;
    }
    if (counted >= limit) return false;
    Query(_connection,
          "INSERT INTO rate_counts (bucket, slot, count) VALUES ($1, $2, 1) "
          "ON CONFLICT (bucket, slot) DO UPDATE SET count = rate_counts.count + 1")
        .Bind(bucket, slot)
        .Run();
    return true;
}

// Clears buckets that are no longer used, which TakeRate never visits again. The cutoff is
// compared with the start of a slot, so it must lie further back than the longest window in use,
// or events that still count would be lost.
int64_t SqlTransaction::DeleteRateCountsBefore(int64_t cutoff, int64_t most) {
    Query(_connection,
          "DELETE FROM rate_counts WHERE (bucket, slot) IN (SELECT bucket, slot FROM rate_counts WHERE slot < $1 "
          "ORDER BY slot LIMIT $2)")
        .Bind(cutoff, most)
        .Run();
    return _connection.Changes();
}

// True the first time an account records this request id, false on a repeat, which also keeps the
// first time. Once DeleteSentRequestsBefore has removed the row, the same id counts as new again.
bool SqlTransaction::RecordSentRequest(const std::string& uid, const std::string& requestId, int64_t now) {
    Query(_connection, "INSERT INTO sent_requests (uid, request_id, sent) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING")
        .Bind(uid, requestId, now)
        .Run();
    return _connection.Changes() == 1;
}

int64_t SqlTransaction::DeleteSentRequestsBefore(int64_t cutoff, int64_t most) {
    Query(_connection,
          "DELETE FROM sent_requests WHERE (uid, request_id) IN (SELECT uid, request_id FROM sent_requests WHERE sent < $1 "
          "ORDER BY sent LIMIT $2)")
        .Bind(cutoff, most)
        .Run();
    return _connection.Changes();
}

// A known id has its name, picture and hasApp all replaced, so the caller must pass the complete
// user, not just the changed fields.
void SqlTransaction::UpsertGraphUser(const GraphUser& u) {
    Query(_connection,
          "INSERT INTO graph_users (id, name, picture, has_app) VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO UPDATE SET "
          "name = excluded.name, picture = excluded.picture, has_app = excluded.has_app")
        .Bind(u.id, u.name, u.picture, u.hasApp)
        .Run();
}

std::optional<GraphUser> SqlTransaction::FindGraphUser(const std::string& id) {
    return Lookup([&]() -> std::optional<GraphUser> {
        Query q(_connection, "SELECT id, name, picture, has_app FROM graph_users WHERE id = $1");
        if (!q.Bind(id).Step()) return std::nullopt;
        return GraphUserOf(q);
    });
}

void SqlTransaction::AddGraphFriendship(const std::string& a, const std::string& b) {
    // A friendship is stored as two rows, one in each direction, so the queries below need to look
    // at column a only. The pairs hold pointers to avoid copying the texts. Rows that exist
    // already are left alone.
    for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        Query(_connection, "INSERT INTO graph_friendships (a, b) VALUES ($1, $2) ON CONFLICT DO NOTHING")
            .Bind(*from, *to)
            .Run();
    }
}

bool SqlTransaction::AreGraphFriends(const std::string& a, const std::string& b) {
    return Lookup([&]() -> bool {
        Query q(_connection, "SELECT 1 FROM graph_friendships WHERE a = $1 AND b = $2");
        return q.Bind(a, b).Step();
    });
}

std::vector<GraphUser> SqlTransaction::ListGraphFriends(const std::string& id) {
    return Lookup([&]() -> std::vector<GraphUser> {
        // The join leaves out friends that have no row in graph_users, although AreGraphFriends
        // still answers true for them.
        Query q(_connection,
                "SELECT u.id, u.name, u.picture, u.has_app FROM graph_friendships f JOIN graph_users u ON u.id = f.b "
                "WHERE f.a = $1 ORDER BY u.id{bytes}");
        q.Bind(id);
        std::vector<GraphUser> out;
        while (q.Step()) out.push_back(GraphUserOf(q));
        return out;
    });
}

std::vector<GraphUser> SqlTransaction::ListGraphUsers(int64_t limit) {
    return Lookup([&]() -> std::vector<GraphUser> {
        Query q(_connection, "SELECT id, name, picture, has_app FROM graph_users ORDER BY id{bytes} LIMIT $1");
        q.Bind(limit);
        std::vector<GraphUser> out;
        while (q.Step()) out.push_back(GraphUserOf(q));
        return out;
    });
}

void SqlTransaction::InsertGraphToken(const GraphToken& t) {
    Query(_connection, "INSERT INTO graph_tokens (token_hash, user_id, app_id, issued, expires) VALUES ($1, $2, $3, $4, $5)")
        .Bind(t.tokenHash, t.userId, t.appId, t.issued, t.expires)
        .Run();
}

// An expired token is found as well; the caller has to compare `expires` with its clock.
std::optional<GraphToken> SqlTransaction::FindGraphToken(const std::string& tokenHash) {
    return Lookup([&]() -> std::optional<GraphToken> {
        Query q(_connection, "SELECT token_hash, user_id, app_id, issued, expires FROM graph_tokens WHERE token_hash = $1");
        if (!q.Bind(tokenHash).Step()) return std::nullopt;
        return GraphToken{q.Text(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4)};
    });
}

int64_t SqlTransaction::InsertAppRequest(const AppRequest& r) {
    Query q(_connection,
            "INSERT INTO graph_requests (app_id, from_id, to_id, message, data, created) VALUES ($1, $2, $3, $4, $5, $6) "
            "RETURNING id");
    q.Bind(r.appId, r.fromId, r.toId, r.message, r.data, r.created);
    const int64_t id = q.Step() ? q.Int(0) : 0;
    q.Run();
    return id;
}

std::optional<AppRequest> SqlTransaction::FindAppRequest(int64_t id) {
    Query q(_connection, "SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests WHERE id = $1");
    if (!q.Bind(id).Step()) return std::nullopt;
    return AppRequestOf(q);
}

// Both the recipient and the app must match, and the rising id puts the requests in the order of
// their numbers.
std::vector<AppRequest> SqlTransaction::ListAppRequests(const std::string& toId, const std::string& appId) {
    return Lookup([&]() -> std::vector<AppRequest> {
        Query q(_connection,
                "SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests "
                "WHERE to_id = $1 AND app_id = $2 ORDER BY id");
        q.Bind(toId, appId);
        std::vector<AppRequest> out;
        while (q.Step()) out.push_back(AppRequestOf(q));
        return out;
    });
}

void SqlTransaction::DeleteAppRequest(int64_t id) {
    Query(_connection, "DELETE FROM graph_requests WHERE id = $1").Bind(id).Run();
}

int64_t SqlTransaction::InsertPost(const SharePost& p) {
    Query q(_connection,
            "INSERT INTO graph_posts (from_id, link, title, description, created) VALUES ($1, $2, $3, $4, $5) RETURNING id");
    q.Bind(p.fromId, p.link, p.title, p.description, p.created);
    const int64_t id = q.Step() ? q.Int(0) : 0;
    q.Run();
    return id;
}

// The reactions are added up on each read instead of being stored: 3 rows in graph_reactions and 5
// extra give 8.
std::optional<SharePost> SqlTransaction::FindPost(int64_t id) {
    Query q(_connection,
            "SELECT p.id, p.from_id, p.link, p.title, p.description, p.created, p.extra_reactions + "
            "(SELECT COUNT(*) FROM graph_reactions r WHERE r.post_id = p.id) FROM graph_posts p WHERE p.id = $1");
    if (!q.Bind(id).Step()) return std::nullopt;
    return SharePost{q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Int(5), q.Int(6)};
}

// The key (post_id, user_id) allows one reaction per user and post; a repeat answers false and
// leaves the count alone.
bool SqlTransaction::AddReaction(int64_t postId, const std::string& userId) {
    Query(_connection, "INSERT INTO graph_reactions (post_id, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING")
        .Bind(postId, userId)
        .Run();
    return _connection.Changes() == 1;
}

// Adds to the seeded count rather than setting it, so running it twice with 5 adds 10. An unknown
// post changes nothing.
void SqlTransaction::AddExtraReactions(int64_t postId, int64_t count) {
    Query(_connection, "UPDATE graph_posts SET extra_reactions = extra_reactions + $1 WHERE id = $2").Bind(count, postId).Run();
}

}  // namespace Vorn::Server::Storage
