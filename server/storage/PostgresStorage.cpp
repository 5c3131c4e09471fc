#include "server/storage/PostgresStorage.h"

#include "server/storage/StorageError.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <random>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>

namespace Vorn::Server::Storage {

namespace {

// Serialises schema changes of every process on the database (any constant of our own).
constexpr int64_t SchemaLockKey = 0x566f726e5363686d;  // "VornSchm"

// Every table and index, made when missing. Open() runs it in one transaction that holds an
// advisory lock, since concurrent CREATE ... IF NOT EXISTS of one table can fail.
constexpr const char* SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid TEXT PRIMARY KEY, secret_box TEXT NOT NULL, fb_id TEXT UNIQUE,
  private_data TEXT NOT NULL DEFAULT '', public_data TEXT NOT NULL DEFAULT '',
  revision BIGINT NOT NULL DEFAULT 0, inbox_next BIGINT NOT NULL DEFAULT 1,
  push_system TEXT NOT NULL DEFAULT '', push_id TEXT NOT NULL DEFAULT '',
  created BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS friends (
  uid TEXT NOT NULL, position BIGINT NOT NULL, fb_id TEXT NOT NULL, PRIMARY KEY (uid, position));
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created BIGINT NOT NULL, last_used BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_last_used ON sessions (last_used);
CREATE TABLE IF NOT EXISTS inbox (
  uid TEXT NOT NULL, seq_id BIGINT NOT NULL, payload TEXT NOT NULL, sender_fb_id TEXT NOT NULL,
  time BIGINT NOT NULL, PRIMARY KEY (uid, seq_id));
CREATE TABLE IF NOT EXISTS payments (
  order_id TEXT PRIMARY KEY, uid TEXT NOT NULL, product_id TEXT NOT NULL, purchase_time BIGINT NOT NULL,
  price_micros BIGINT NOT NULL, currency TEXT NOT NULL, receipt_fingerprint TEXT NOT NULL,
  recorded BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS payments_uid ON payments (uid);
CREATE TABLE IF NOT EXISTS pushes (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, recipient_uid TEXT NOT NULL, recipient_fb_id TEXT NOT NULL,
  sender_fb_id TEXT NOT NULL, push_system TEXT NOT NULL, push_id TEXT NOT NULL, title TEXT NOT NULL,
  text TEXT NOT NULL, time BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS rate_events (bucket TEXT NOT NULL, time BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS rate_events_bucket ON rate_events (bucket, time);
CREATE INDEX IF NOT EXISTS rate_events_time ON rate_events (time);
CREATE TABLE IF NOT EXISTS graph_users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, picture TEXT NOT NULL, has_app BOOLEAN NOT NULL);
CREATE TABLE IF NOT EXISTS graph_friendships (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b));
CREATE TABLE IF NOT EXISTS graph_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL, issued BIGINT NOT NULL,
  expires BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS graph_requests (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, app_id TEXT NOT NULL, from_id TEXT NOT NULL,
  to_id TEXT NOT NULL, message TEXT NOT NULL, data TEXT NOT NULL, created BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS graph_requests_to ON graph_requests (to_id, app_id);
CREATE TABLE IF NOT EXISTS graph_posts (
  id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, from_id TEXT NOT NULL, link TEXT NOT NULL,
  title TEXT NOT NULL, description TEXT NOT NULL, created BIGINT NOT NULL,
  extra_reactions BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS graph_reactions (
  post_id BIGINT NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (post_id, user_id));
)sql";

// Conflicts with a concurrent transaction, after which running the work again may succeed:
// serialization failure, deadlock, and a unique key taken by a transaction that committed meanwhile.
bool IsConflict(std::string_view state) { return state == "40001" || state == "40P01" || state == "23505"; }

// PostgreSQL keeps text as UTF-8 without NUL bytes (libpq even ends a value at its first NUL);
// SQLite keeps any bytes. A text PostgreSQL cannot hold is never sent: it would come back
// changed or fail the whole transaction.
bool Storable(const std::string& text) {
    const auto* c = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = c + text.size();
    while (c < end) {
        if (*c < 0x80) {
            if (*c++ == 0) return false;
            continue;
        }
        int length = 0;
        uint32_t point = 0;
        if ((*c & 0xE0) == 0xC0) length = 2, point = *c & 0x1F;
        else if ((*c & 0xF0) == 0xE0) length = 3, point = *c & 0x0F;
        else if ((*c & 0xF8) == 0xF0) length = 4, point = *c & 0x07;
        else return false;
        if (end - c < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((c[i] & 0xC0) != 0x80) return false;
            point = (point << 6) | (c[i] & 0x3F);
        }
        static constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < Least[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        c += length;
    }
    return true;
}

// A value PostgreSQL cannot hold. Nothing stored can equal it, so a lookup answers "none"; a
// write fails its transaction.
class UnstorableText : public StorageError {
public:
    UnstorableText() : StorageError("PostgreSQL: a text with a NUL byte or invalid UTF-8 cannot be stored") {}
};

// libpq's messages may span lines (a hint on a line of its own); a log line is one line.
std::string Trimmed(const char* message) {
    std::string text;
    for (const char* c = message ? message : ""; *c; ++c) {
        if (*c == '\n' || *c == '\t') {
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += *c;
        }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A bound value, sent as text; PostgreSQL reads it as the type its place in the statement has.
struct Param {
    Param(const std::string& value) : text(value) {}
    Param(const char* value) : text(value) {}
    Param(int64_t value) : text(std::to_string(value)) {}
    Param(int32_t value) : text(std::to_string(value)) {}
    Param(bool value) : text(value ? "t" : "f") {}
    std::string text;
};

class Rows {
public:
    explicit Rows(PGresult* result) : _result(result) {}
    Rows(Rows&& other) noexcept : _result(std::exchange(other._result, nullptr)) {}
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows() { ::PQclear(_result); }

    int Count() const { return ::PQntuples(_result); }
    bool Empty() const { return Count() == 0; }
    std::string Text(int row, int column) const {
        return std::string(::PQgetvalue(_result, row, column), static_cast<size_t>(::PQgetlength(_result, row, column)));
    }
    int64_t Int(int row, int column) const {
        const char* text = ::PQgetvalue(_result, row, column);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text, text + ::PQgetlength(_result, row, column), value);
        if (error != std::errc() || *end != '\0') throw StorageError(fmt::format("PostgreSQL: not an integer: {0}", text));
        return value;
    }
    bool Bool(int row, int column) const { return ::PQgetvalue(_result, row, column)[0] == 't'; }
    // Rows that an INSERT, UPDATE or DELETE touched.
    int64_t Affected() const {
        const char* text = ::PQcmdTuples(_result);
        int64_t value = 0;
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
        return value;
    }

private:
    PGresult* _result;
};

// What every session needs, after connecting and after a reconnect.
bool SetUpSession(PGconn* connection) {
    // Texts are UTF-8 on our side whatever the server's default for clients.
    if (::PQsetClientEncoding(connection, "UTF8") != 0) return false;
    // Under SERIALIZABLE a sequential scan locks the whole table for conflict checks, and the
    // planner picks one for small tables (a new deployment, the tests): concurrent saves of
    // different players then fail each other. Every lookup here has an index to take instead.
    PGresult* result = ::PQexec(connection, "SET enable_seqscan = off");
    const bool set = ::PQresultStatus(result) == PGRES_COMMAND_OK;
    ::PQclear(result);
    return set;
}

}  // namespace

// One connection with the statements it has prepared. Database failures throw StorageError.
class PostgresConnection {
public:
    explicit PostgresConnection(PGconn* connection) : _connection(connection) {}
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;
    ~PostgresConnection() { ::PQfinish(_connection); }

    bool Healthy() const { return ::PQstatus(_connection) == CONNECTION_OK; }

    // Starts a transaction. A connection that the server dropped while it was idle (a restart of
    // the server) is opened again once: nothing has been sent yet, so that is safe.
    void Begin() {
        for (int attempt = 0;; ++attempt) {
            PGresult* result = ::PQexec(_connection, "BEGIN ISOLATION LEVEL SERIALIZABLE");
            const bool ok = ::PQresultStatus(result) == PGRES_COMMAND_OK;
            ::PQclear(result);
            if (ok) return;
            if (attempt > 0 || Healthy()) Fail(nullptr);
            ::PQreset(_connection);
            _prepared.clear();
            if (Healthy() && !SetUpSession(_connection)) Fail(nullptr);
        }
    }
    void Commit() { Command("COMMIT"); }
    // After a failure the connection may be in an aborted transaction or broken; either way the
    // transaction is gone, and a broken connection is dropped when it is handed back.
    void RollbackQuietly() {
        if (::PQtransactionStatus(_connection) == PQTRANS_IDLE) return;
        ::PQclear(::PQexec(_connection, "ROLLBACK"));
    }

    // Runs a statement with bound values; statements are prepared once per connection, keyed by
    // their literal text.
    Rows Execute(const char* sql, std::initializer_list<Param> params) {
        const std::string& name = Prepared(sql);
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& param : params) {
            if (!Storable(param.text)) throw UnstorableText();
            values.push_back(param.text.c_str());
        }
        PGresult* result = ::PQexecPrepared(_connection, name.c_str(), static_cast<int>(values.size()), values.data(),
                                            nullptr, nullptr, 0);
        const auto status = ::PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result);
        return Rows(result);
    }

    // Runs SQL without parameters (the schema, transaction control).
    void Command(const char* sql) {
        PGresult* result = ::PQexec(_connection, sql);
        if (::PQresultStatus(result) != PGRES_COMMAND_OK && ::PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result);
        ::PQclear(result);
    }

private:
    const std::string& Prepared(const char* sql) {
        auto found = _prepared.find(sql);
        if (found != _prepared.end()) return found->second;
        std::string name = fmt::format("s{0}", _prepared.size());
        PGresult* result = ::PQprepare(_connection, name.c_str(), sql, 0, nullptr);
        if (::PQresultStatus(result) != PGRES_COMMAND_OK) Fail(result);
        ::PQclear(result);
        return _prepared.emplace(sql, std::move(name)).first->second;
    }

    [[noreturn]] void Fail(PGresult* result) {
        const char* state = result ? ::PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const bool conflict = state && IsConflict(state);
        std::string message = Trimmed(result ? ::PQresultErrorMessage(result) : nullptr);
        if (message.empty()) message = Trimmed(::PQerrorMessage(_connection));
        ::PQclear(result);
        throw StorageError(fmt::format("PostgreSQL: {0}", message), conflict);
    }

    PGconn* _connection;
    std::unordered_map<const char*, std::string> _prepared;
};

namespace {

// Runs a lookup; a key PostgreSQL cannot hold finds nothing (the statement was not sent, so the
// transaction goes on).
template <typename Find>
auto Lookup(Find find) -> decltype(find()) {
    try {
        return find();
    } catch (const UnstorableText&) {
        return {};
    }
}

class PostgresTransaction final : public ITransaction {
public:
    explicit PostgresTransaction(PostgresConnection& connection) : _c(connection) {}

    bool InsertAccount(const AccountRecord& a) override {
        return _c.Execute("INSERT INTO accounts (uid, secret_box, fb_id, private_data, public_data, revision, push_system, "
                          "push_id, created) VALUES ($1, $2, NULLIF($3, ''), $4, $5, $6, $7, $8, $9) ON CONFLICT DO NOTHING",
                          {a.uid, a.secretBox, a.fbId, a.privateData, a.publicData, a.revision, a.pushSystem, a.pushId,
                           a.created})
                   .Affected() == 1;
    }
    std::optional<AccountRecord> FindAccount(const std::string& uid) override {
        return Lookup([&]() -> std::optional<AccountRecord> {
            auto r = _c.Execute("SELECT uid, secret_box, COALESCE(fb_id, ''), private_data, public_data, revision, push_system, "
                                "push_id, created FROM accounts WHERE uid = $1",
                                {uid});
            if (r.Empty()) return std::nullopt;
            return AccountRecord{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4),
                                 r.Int(0, 5),  r.Text(0, 6), r.Text(0, 7), r.Int(0, 8)};
        });
    }
    std::optional<std::string> FindUidByFbId(const std::string& fbId) override {
        return Lookup([&]() -> std::optional<std::string> {
            auto r = _c.Execute("SELECT uid FROM accounts WHERE fb_id = $1", {fbId});
            if (r.Empty()) return std::nullopt;
            return r.Text(0, 0);
        });
    }
    bool SetFbId(const std::string& uid, const std::string& fbId) override {
        // A failed statement would end the whole transaction, so the holder is looked up first; a
        // concurrent link of the same id then shows as a conflict and the work runs again.
        if (!_c.Execute("SELECT 1 FROM accounts WHERE fb_id = $1 AND uid <> $2", {fbId, uid}).Empty()) return false;
        _c.Execute("UPDATE accounts SET fb_id = $1 WHERE uid = $2", {fbId, uid});
        return true;
    }
    void SetDocuments(const std::string& uid, const std::string& privateData, const std::string& publicData,
                      int64_t revision) override {
        // The revision rule once more, in the database itself: a stored revision never goes down
        // or repeats, whatever the isolation in force. A save that finds a newer one stored
        // meanwhile runs again, and its caller then sees that newer revision.
        auto r = _c.Execute("UPDATE accounts SET private_data = $1, public_data = $2, revision = $3 "
                            "WHERE uid = $4 AND revision < $3",
                            {privateData, publicData, revision, uid});
        if (r.Affected() == 0 && FindAccount(uid)) {
            throw StorageError("PostgreSQL: a save met a newer revision stored meanwhile", true);
        }
    }
    void SetFriends(const std::string& uid, const std::vector<std::string>& friends) override {
        _c.Execute("DELETE FROM friends WHERE uid = $1", {uid});
        int64_t position = 0;
        for (const auto& id : friends) {
            _c.Execute("INSERT INTO friends (uid, position, fb_id) VALUES ($1, $2, $3)", {uid, position++, id});
        }
    }
    std::vector<std::string> Friends(const std::string& uid) override {
        return Lookup([&]() -> std::vector<std::string> {
            auto r = _c.Execute("SELECT fb_id FROM friends WHERE uid = $1 ORDER BY position", {uid});
            std::vector<std::string> out;
            for (int i = 0; i < r.Count(); ++i) out.push_back(r.Text(i, 0));
            return out;
        });
    }
    void SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) override {
        _c.Execute("UPDATE accounts SET push_system = $1, push_id = $2 WHERE uid = $3", {pushSystem, pushId, uid});
    }

    void InsertSession(const SessionRecord& s) override {
        _c.Execute("INSERT INTO sessions (token_hash, uid, created, last_used) VALUES ($1, $2, $3, $4)",
                   {s.tokenHash, s.uid, s.created, s.lastUsed});
    }
    std::optional<SessionRecord> FindSession(const std::string& tokenHash) override {
        return Lookup([&]() -> std::optional<SessionRecord> {
            auto r = _c.Execute("SELECT token_hash, uid, created, last_used FROM sessions WHERE token_hash = $1", {tokenHash});
            if (r.Empty()) return std::nullopt;
            return SessionRecord{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2), r.Int(0, 3)};
        });
    }
    void TouchSession(const std::string& tokenHash, int64_t now) override {
        _c.Execute("UPDATE sessions SET last_used = $1 WHERE token_hash = $2", {now, tokenHash});
    }
    int64_t DeleteSessionsUsedBefore(int64_t cutoff) override {
        return _c.Execute("DELETE FROM sessions WHERE last_used < $1", {cutoff}).Affected();
    }

    int32_t AppendInbox(const std::string& uid, const std::string& payload, const std::string& senderFbId,
                        int64_t time) override {
        // The counter lives in the account row: taking a number locks that row until commit, so
        // concurrent senders (in any process) get consecutive numbers, and a number of a deleted
        // or rolled-back message is never handed out again.
        auto r = _c.Execute("UPDATE accounts SET inbox_next = inbox_next + 1 WHERE uid = $1 RETURNING inbox_next - 1", {uid});
        if (r.Empty()) throw StorageError("AppendInbox: no account " + uid);
        const int64_t seq = r.Int(0, 0);
        _c.Execute("INSERT INTO inbox (uid, seq_id, payload, sender_fb_id, time) VALUES ($1, $2, $3, $4, $5)",
                   {uid, seq, payload, senderFbId, time});
        return static_cast<int32_t>(seq);
    }
    std::vector<InboxRecord> ListInbox(const std::string& uid) override {
        return Lookup([&]() -> std::vector<InboxRecord> {
            auto r = _c.Execute("SELECT seq_id, payload, sender_fb_id, time FROM inbox WHERE uid = $1 ORDER BY seq_id DESC", {uid});
            std::vector<InboxRecord> out;
            for (int i = 0; i < r.Count(); ++i) {
                out.push_back({static_cast<int32_t>(r.Int(i, 0)), r.Text(i, 1), r.Text(i, 2), r.Int(i, 3)});
            }
            return out;
        });
    }
    int64_t CountInbox(const std::string& uid) override {
        return Lookup([&]() -> int64_t {
            return _c.Execute("SELECT COUNT(*) FROM inbox WHERE uid = $1", {uid}).Int(0, 0);
        });
    }
    void DeleteInbox(const std::string& uid, int32_t seqId) override {
        _c.Execute("DELETE FROM inbox WHERE uid = $1 AND seq_id = $2", {uid, seqId});
    }

    bool InsertPayment(const PaymentRecord& p) override {
        return _c.Execute("INSERT INTO payments (order_id, uid, product_id, purchase_time, price_micros, currency, "
                          "receipt_fingerprint, recorded) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING",
                          {p.orderId, p.uid, p.productId, p.purchaseTime, p.priceMicros, p.currency,
                           p.receiptFingerprint, p.recorded})
                   .Affected() == 1;
    }
    std::vector<PaymentRecord> ListPayments(const std::string& uid) override {
        return Lookup([&]() -> std::vector<PaymentRecord> {
            auto r = _c.Execute("SELECT order_id, uid, product_id, purchase_time, price_micros, currency, receipt_fingerprint, "
                                "recorded FROM payments WHERE uid = $1 ORDER BY recorded, order_id COLLATE \"C\"",
                                {uid});
            std::vector<PaymentRecord> out;
            for (int i = 0; i < r.Count(); ++i) {
                out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Int(i, 3), r.Int(i, 4), r.Text(i, 5), r.Text(i, 6),
                               r.Int(i, 7)});
            }
            return out;
        });
    }

    int64_t InsertPush(const PushRecord& p) override {
        return _c.Execute("INSERT INTO pushes (recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, "
                          "text, time) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
                          {p.recipientUid, p.recipientFbId, p.senderFbId, p.pushSystem, p.pushId, p.title, p.text, p.time})
            .Int(0, 0);
    }
    std::vector<PushRecord> ListPushes(int64_t afterId) override {
        auto r = _c.Execute("SELECT id, recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, text, time "
                            "FROM pushes WHERE id > $1 ORDER BY id",
                            {afterId});
        std::vector<PushRecord> out;
        for (int i = 0; i < r.Count(); ++i) {
            out.push_back({r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4), r.Text(i, 5), r.Text(i, 6),
                           r.Text(i, 7), r.Int(i, 8)});
        }
        return out;
    }

    bool TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) override {
        _c.Execute("DELETE FROM rate_events WHERE bucket = $1 AND time <= $2", {bucket, now - windowMs});
        const int64_t count = _c.Execute("SELECT COUNT(*) FROM rate_events WHERE bucket = $1", {bucket}).Int(0, 0);
        if (count >= limit) return false;
        _c.Execute("INSERT INTO rate_events (bucket, time) VALUES ($1, $2)", {bucket, now});
        return true;
    }

    int64_t DeleteRateEventsBefore(int64_t cutoff) override {
        return _c.Execute("WITH gone AS (DELETE FROM rate_events WHERE time < $1 RETURNING 1) SELECT COUNT(*) FROM gone",
                          {cutoff})
            .Int(0, 0);
    }

    void UpsertGraphUser(const GraphUser& u) override {
        _c.Execute("INSERT INTO graph_users (id, name, picture, has_app) VALUES ($1, $2, $3, $4) ON CONFLICT (id) DO UPDATE "
                   "SET name = excluded.name, picture = excluded.picture, has_app = excluded.has_app",
                   {u.id, u.name, u.picture, u.hasApp});
    }
    std::optional<GraphUser> FindGraphUser(const std::string& id) override {
        return Lookup([&]() -> std::optional<GraphUser> {
            auto r = _c.Execute("SELECT id, name, picture, has_app FROM graph_users WHERE id = $1", {id});
            if (r.Empty()) return std::nullopt;
            return GraphUser{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Bool(0, 3)};
        });
    }
    void AddGraphFriendship(const std::string& a, const std::string& b) override {
        _c.Execute("INSERT INTO graph_friendships (a, b) VALUES ($1, $2) ON CONFLICT DO NOTHING", {a, b});
        _c.Execute("INSERT INTO graph_friendships (a, b) VALUES ($1, $2) ON CONFLICT DO NOTHING", {b, a});
    }
    bool AreGraphFriends(const std::string& a, const std::string& b) override {
        return Lookup([&]() -> bool {
            return !_c.Execute("SELECT 1 FROM graph_friendships WHERE a = $1 AND b = $2", {a, b}).Empty();
        });
    }
    std::vector<GraphUser> ListGraphFriends(const std::string& id) override {
        return Lookup([&]() -> std::vector<GraphUser> {
            auto r = _c.Execute("SELECT u.id, u.name, u.picture, u.has_app FROM graph_friendships f JOIN graph_users u ON u.id = f.b "
                                "WHERE f.a = $1 ORDER BY u.id COLLATE \"C\"",
                                {id});
            std::vector<GraphUser> out;
            for (int i = 0; i < r.Count(); ++i) out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Bool(i, 3)});
            return out;
        });
    }
    std::vector<GraphUser> ListGraphUsers(int64_t limit) override {
        return Lookup([&]() -> std::vector<GraphUser> {
            auto r = _c.Execute("SELECT id, name, picture, has_app FROM graph_users ORDER BY id COLLATE \"C\" LIMIT $1",
                                {limit});
            std::vector<GraphUser> out;
            for (int i = 0; i < r.Count(); ++i) out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), r.Bool(i, 3)});
            return out;
        });
    }
    void InsertGraphToken(const GraphToken& t) override {
        _c.Execute("INSERT INTO graph_tokens (token_hash, user_id, app_id, issued, expires) VALUES ($1, $2, $3, $4, $5)",
                   {t.tokenHash, t.userId, t.appId, t.issued, t.expires});
    }
    std::optional<GraphToken> FindGraphToken(const std::string& tokenHash) override {
        return Lookup([&]() -> std::optional<GraphToken> {
            auto r = _c.Execute("SELECT token_hash, user_id, app_id, issued, expires FROM graph_tokens WHERE token_hash = $1",
                                {tokenHash});
            if (r.Empty()) return std::nullopt;
            return GraphToken{r.Text(0, 0), r.Text(0, 1), r.Text(0, 2), r.Int(0, 3), r.Int(0, 4)};
        });
    }
    int64_t InsertAppRequest(const AppRequest& q) override {
        return _c.Execute("INSERT INTO graph_requests (app_id, from_id, to_id, message, data, created) "
                          "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                          {q.appId, q.fromId, q.toId, q.message, q.data, q.created})
            .Int(0, 0);
    }
    std::optional<AppRequest> FindAppRequest(int64_t id) override {
        auto r = _c.Execute("SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests WHERE id = $1", {id});
        if (r.Empty()) return std::nullopt;
        return AppRequest{r.Int(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4), r.Text(0, 5), r.Int(0, 6)};
    }
    std::vector<AppRequest> ListAppRequests(const std::string& toId, const std::string& appId) override {
        return Lookup([&]() -> std::vector<AppRequest> {
            auto r = _c.Execute("SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests "
                                "WHERE to_id = $1 AND app_id = $2 ORDER BY id",
                                {toId, appId});
            std::vector<AppRequest> out;
            for (int i = 0; i < r.Count(); ++i) {
                out.push_back({r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Text(i, 4), r.Text(i, 5), r.Int(i, 6)});
            }
            return out;
        });
    }
    void DeleteAppRequest(int64_t id) override { _c.Execute("DELETE FROM graph_requests WHERE id = $1", {id}); }
    int64_t InsertPost(const SharePost& p) override {
        return _c.Execute("INSERT INTO graph_posts (from_id, link, title, description, created) VALUES ($1, $2, $3, $4, $5) "
                          "RETURNING id",
                          {p.fromId, p.link, p.title, p.description, p.created})
            .Int(0, 0);
    }
    std::optional<SharePost> FindPost(int64_t id) override {
        auto r = _c.Execute("SELECT p.id, p.from_id, p.link, p.title, p.description, p.created, p.extra_reactions + "
                            "(SELECT COUNT(*) FROM graph_reactions r WHERE r.post_id = p.id) FROM graph_posts p WHERE p.id = $1",
                            {id});
        if (r.Empty()) return std::nullopt;
        return SharePost{r.Int(0, 0), r.Text(0, 1), r.Text(0, 2), r.Text(0, 3), r.Text(0, 4), r.Int(0, 5), r.Int(0, 6)};
    }
    bool AddReaction(int64_t postId, const std::string& userId) override {
        return _c.Execute("INSERT INTO graph_reactions (post_id, user_id) VALUES ($1, $2) ON CONFLICT DO NOTHING", {postId, userId})
                   .Affected() == 1;
    }
    void AddExtraReactions(int64_t postId, int64_t count) override {
        _c.Execute("UPDATE graph_posts SET extra_reactions = extra_reactions + $1 WHERE id = $2", {count, postId});
    }

private:
    PostgresConnection& _c;
};

// Conflicting transactions would meet again at once if they ran again at once; a short random
// wait, growing with the attempts, spreads them out.
void WaitBeforeAttempt(int attempt) {
    thread_local std::minstd_rand random{std::random_device{}()};
    const int bound = std::min(1 << attempt, 50);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, bound * 1000)(random)));
}

// Enough to ride out a burst of conflicts on one row (many senders to one inbox) without
// hiding a real failure for long.
constexpr int MaxAttempts = 12;

Platform::Result<std::unique_ptr<PostgresConnection>> Connect(const std::string& uri) {
    PGconn* raw = ::PQconnectdb(uri.c_str());
    auto connection = std::make_unique<PostgresConnection>(raw);
    if (!raw || ::PQstatus(raw) != CONNECTION_OK) {
        return Platform::Result<std::unique_ptr<PostgresConnection>>::Failure(
            fmt::format("Could not connect to PostgreSQL: {0}", Trimmed(raw ? ::PQerrorMessage(raw) : "out of memory")));
    }
    if (!SetUpSession(raw)) {
        return Platform::Result<std::unique_ptr<PostgresConnection>>::Failure(
            fmt::format("Could not set up the PostgreSQL connection: {0}", Trimmed(::PQerrorMessage(raw))));
    }
    return connection;
}

}  // namespace

// A connection taken from the pool, handed back when the transaction ends.
class PostgresStorage::Lease {
public:
    Lease(PostgresStorage& storage, std::unique_ptr<PostgresConnection> connection)
        : _storage(storage), _connection(std::move(connection)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { _storage.Release(std::move(_connection)); }
    PostgresConnection& operator*() { return *_connection; }

private:
    PostgresStorage& _storage;
    std::unique_ptr<PostgresConnection> _connection;
};

Platform::Result<std::unique_ptr<PostgresStorage>> PostgresStorage::Open(const std::string& uri, size_t maxConnections) {
    using Answer = Platform::Result<std::unique_ptr<PostgresStorage>>;
    auto storage = std::make_unique<PostgresStorage>(OpenTag{}, uri, std::max<size_t>(1, maxConnections));
    auto connection = storage->Acquire();
    if (!connection) return Answer::Failure(connection.ErrorMessage());
    Lease lease(*storage, std::move(connection.Value()));
    try {
        // Notices of what exists already are no news.
        (*lease).Command(fmt::format("BEGIN; SET LOCAL client_min_messages = warning; SELECT pg_advisory_xact_lock({0}); "
                                     "{1} COMMIT;",
                                     SchemaLockKey, SchemaSql)
                             .c_str());
    } catch (const StorageError& error) {
        (*lease).RollbackQuietly();
        return Answer::Failure(fmt::format("Could not prepare the PostgreSQL database: {0}", error.what()));
    }
    return storage;
}

PostgresStorage::PostgresStorage(OpenTag, std::string uri, size_t maxConnections)
    : _uri(std::move(uri)), _maxConnections(maxConnections) {}

PostgresStorage::~PostgresStorage() = default;

Platform::Result<std::unique_ptr<PostgresConnection>> PostgresStorage::Acquire() {
    {
        std::unique_lock lock(_mutex);
        _released.wait(lock, [&] { return !_idle.empty() || _open < _maxConnections; });
        if (!_idle.empty()) {
            auto connection = std::move(_idle.back());
            _idle.pop_back();
            return connection;
        }
        ++_open;
    }
    auto connection = Connect(_uri);
    if (!connection) {
        std::lock_guard lock(_mutex);
        --_open;
        _released.notify_one();
    }
    return connection;
}

void PostgresStorage::Release(std::unique_ptr<PostgresConnection> connection) {
    std::lock_guard lock(_mutex);
    if (connection && connection->Healthy()) {
        _idle.push_back(std::move(connection));
    } else {
        --_open;
    }
    _released.notify_one();
}

Platform::Status PostgresStorage::Transact(const std::function<bool(ITransaction&)>& work) {
    std::string last;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        if (attempt > 0) WaitBeforeAttempt(attempt);
        auto connection = Acquire();
        if (!connection) return Platform::Status::Failure(connection.ErrorMessage());
        Lease lease(*this, std::move(connection.Value()));
        try {
            (*lease).Begin();
            PostgresTransaction transaction(*lease);
            if (!work(transaction)) {
                (*lease).RollbackQuietly();
                return {};
            }
            (*lease).Commit();
            return {};
        } catch (const StorageError& error) {
            (*lease).RollbackQuietly();
            last = error.what();
            if (!error.Retry()) break;
        } catch (const std::exception& error) {
            (*lease).RollbackQuietly();
            last = error.what();
            break;
        }
    }
    return Platform::Status::Failure(last.empty() ? std::string("PostgreSQL transaction failed") : last);
}

}  // namespace Vorn::Server::Storage
