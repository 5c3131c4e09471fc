#include "server/storage/SqliteStorage.h"

#include "server/storage/StorageError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <unordered_map>

namespace Vorn::Server::Storage {

namespace {

constexpr const char* SchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid TEXT PRIMARY KEY, secret_box TEXT NOT NULL, fb_id TEXT UNIQUE,
  private_data TEXT NOT NULL DEFAULT '', public_data TEXT NOT NULL DEFAULT '',
  revision INTEGER NOT NULL DEFAULT 0, inbox_next INTEGER NOT NULL DEFAULT 1,
  push_system TEXT NOT NULL DEFAULT '', push_id TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS friends (
  uid TEXT NOT NULL, position INTEGER NOT NULL, fb_id TEXT NOT NULL, PRIMARY KEY (uid, position));
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, created INTEGER NOT NULL, last_used INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_last_used ON sessions (last_used);
CREATE TABLE IF NOT EXISTS inbox (
  uid TEXT NOT NULL, seq_id INTEGER NOT NULL, payload TEXT NOT NULL, sender_fb_id TEXT NOT NULL,
  time INTEGER NOT NULL, PRIMARY KEY (uid, seq_id));
CREATE TABLE IF NOT EXISTS payments (
  order_id TEXT PRIMARY KEY, uid TEXT NOT NULL, product_id TEXT NOT NULL, purchase_time INTEGER NOT NULL,
  price_micros INTEGER NOT NULL, currency TEXT NOT NULL, receipt_fingerprint TEXT NOT NULL,
  recorded INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS payments_uid ON payments (uid);
CREATE TABLE IF NOT EXISTS pushes (
  id INTEGER PRIMARY KEY AUTOINCREMENT, recipient_uid TEXT NOT NULL, recipient_fb_id TEXT NOT NULL,
  sender_fb_id TEXT NOT NULL, push_system TEXT NOT NULL, push_id TEXT NOT NULL, title TEXT NOT NULL,
  text TEXT NOT NULL, time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS rate_events (bucket TEXT NOT NULL, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS rate_events_bucket ON rate_events (bucket, time);
CREATE INDEX IF NOT EXISTS rate_events_time ON rate_events (time);
CREATE TABLE IF NOT EXISTS graph_users (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, picture TEXT NOT NULL, has_app INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS graph_friendships (a TEXT NOT NULL, b TEXT NOT NULL, PRIMARY KEY (a, b));
CREATE TABLE IF NOT EXISTS graph_tokens (
  token_hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL, issued INTEGER NOT NULL,
  expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS graph_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT, app_id TEXT NOT NULL, from_id TEXT NOT NULL, to_id TEXT NOT NULL,
  message TEXT NOT NULL, data TEXT NOT NULL, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS graph_requests_to ON graph_requests (to_id, app_id);
CREATE TABLE IF NOT EXISTS graph_posts (
  id INTEGER PRIMARY KEY AUTOINCREMENT, from_id TEXT NOT NULL, link TEXT NOT NULL, title TEXT NOT NULL,
  description TEXT NOT NULL, created INTEGER NOT NULL, extra_reactions INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS graph_reactions (post_id INTEGER NOT NULL, user_id TEXT NOT NULL, PRIMARY KEY (post_id, user_id));
)sql";

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// One prepared statement in use: binds in order, steps, reads columns, and resets on leaving.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }

    Statement& Bind(const std::string& text) {
        Check(sqlite3_bind_text64(_statement, ++_index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return *this;
    }
    Statement& Bind(const char* text) { return Bind(std::string(text)); }
    Statement& Bind(int64_t value) {
        Check(sqlite3_bind_int64(_statement, ++_index, value));
        return *this;
    }
    Statement& Bind(int32_t value) { return Bind(static_cast<int64_t>(value)); }
    Statement& Bind(bool value) { return Bind(static_cast<int64_t>(value ? 1 : 0)); }

    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Check(rc);
        return false;
    }
    // Runs a statement that answers no rows; false on a uniqueness conflict.
    bool Execute() {
        const int rc = sqlite3_step(_statement);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE) return false;
        Check(rc);
        return false;
    }

    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))) : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(_statement, column); }

private:
    void Check(int rc) const {
        if (rc == SQLITE_OK) return;
        throw StorageError(fmt::format("SQLite: {0}", sqlite3_errmsg(_db)), IsBusy(rc));
    }

    sqlite3* _db;
    sqlite3_stmt* _statement;
    int _index = 0;
};

class SqliteTransaction final : public ITransaction {
public:
    explicit SqliteTransaction(sqlite3* db, std::unordered_map<const char*, sqlite3_stmt*>& cache)
        : _db(db), _cache(cache) {}

    bool InsertAccount(const AccountRecord& a) override {
        return Prepare("INSERT INTO accounts (uid, secret_box, fb_id, private_data, public_data, revision, push_system, "
                       "push_id, created) VALUES (?, ?, NULLIF(?, ''), ?, ?, ?, ?, ?, ?)")
            .Bind(a.uid).Bind(a.secretBox).Bind(a.fbId).Bind(a.privateData).Bind(a.publicData).Bind(a.revision)
            .Bind(a.pushSystem).Bind(a.pushId).Bind(a.created)
            .Execute();
    }
    std::optional<AccountRecord> FindAccount(const std::string& uid) override {
        auto s = Prepare("SELECT uid, secret_box, COALESCE(fb_id, ''), private_data, public_data, revision, push_system, "
                         "push_id, created FROM accounts WHERE uid = ?");
        s.Bind(uid);
        if (!s.Step()) return std::nullopt;
        return AccountRecord{s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5), s.Text(6), s.Text(7), s.Int(8)};
    }
    std::optional<std::string> FindUidByFbId(const std::string& fbId) override {
        auto s = Prepare("SELECT uid FROM accounts WHERE fb_id = ?");
        s.Bind(fbId);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }
    bool SetFbId(const std::string& uid, const std::string& fbId) override {
        return Prepare("UPDATE accounts SET fb_id = ? WHERE uid = ?").Bind(fbId).Bind(uid).Execute();
    }
    void SetDocuments(const std::string& uid, const std::string& privateData, const std::string& publicData,
                      int64_t revision) override {
        Prepare("UPDATE accounts SET private_data = ?, public_data = ?, revision = ? WHERE uid = ?")
            .Bind(privateData).Bind(publicData).Bind(revision).Bind(uid).Execute();
    }
    void SetFriends(const std::string& uid, const std::vector<std::string>& friends) override {
        Prepare("DELETE FROM friends WHERE uid = ?").Bind(uid).Execute();
        int64_t position = 0;
        for (const auto& id : friends) {
            Prepare("INSERT INTO friends (uid, position, fb_id) VALUES (?, ?, ?)").Bind(uid).Bind(position++).Bind(id).Execute();
        }
    }
    std::vector<std::string> Friends(const std::string& uid) override {
        auto s = Prepare("SELECT fb_id FROM friends WHERE uid = ? ORDER BY position");
        s.Bind(uid);
        std::vector<std::string> out;
        while (s.Step()) out.push_back(s.Text(0));
        return out;
    }
    void SetPush(const std::string& uid, const std::string& pushSystem, const std::string& pushId) override {
        Prepare("UPDATE accounts SET push_system = ?, push_id = ? WHERE uid = ?").Bind(pushSystem).Bind(pushId).Bind(uid).Execute();
    }

    void InsertSession(const SessionRecord& r) override {
        Prepare("INSERT INTO sessions (token_hash, uid, created, last_used) VALUES (?, ?, ?, ?)")
            .Bind(r.tokenHash).Bind(r.uid).Bind(r.created).Bind(r.lastUsed).Execute();
    }
    std::optional<SessionRecord> FindSession(const std::string& tokenHash) override {
        auto s = Prepare("SELECT token_hash, uid, created, last_used FROM sessions WHERE token_hash = ?");
        s.Bind(tokenHash);
        if (!s.Step()) return std::nullopt;
        return SessionRecord{s.Text(0), s.Text(1), s.Int(2), s.Int(3)};
    }
    void TouchSession(const std::string& tokenHash, int64_t now) override {
        Prepare("UPDATE sessions SET last_used = ? WHERE token_hash = ?").Bind(now).Bind(tokenHash).Execute();
    }
    int64_t DeleteSessionsUsedBefore(int64_t cutoff) override {
        Prepare("DELETE FROM sessions WHERE last_used < ?").Bind(cutoff).Execute();
        return sqlite3_changes64(_db);
    }

    int32_t AppendInbox(const std::string& uid, const std::string& payload, const std::string& senderFbId,
                        int64_t time) override {
        int64_t seq = 0;
        {
            auto s = Prepare("UPDATE accounts SET inbox_next = inbox_next + 1 WHERE uid = ? RETURNING inbox_next - 1");
            s.Bind(uid);
            if (!s.Step()) throw StorageError("AppendInbox: no account " + uid);
            seq = s.Int(0);
        }
        Prepare("INSERT INTO inbox (uid, seq_id, payload, sender_fb_id, time) VALUES (?, ?, ?, ?, ?)")
            .Bind(uid).Bind(seq).Bind(payload).Bind(senderFbId).Bind(time).Execute();
        return static_cast<int32_t>(seq);
    }
    std::vector<InboxRecord> ListInbox(const std::string& uid) override {
        auto s = Prepare("SELECT seq_id, payload, sender_fb_id, time FROM inbox WHERE uid = ? ORDER BY seq_id DESC");
        s.Bind(uid);
        std::vector<InboxRecord> out;
        while (s.Step()) out.push_back({static_cast<int32_t>(s.Int(0)), s.Text(1), s.Text(2), s.Int(3)});
        return out;
    }
    int64_t CountInbox(const std::string& uid) override {
        auto s = Prepare("SELECT COUNT(*) FROM inbox WHERE uid = ?");
        s.Bind(uid);
        return s.Step() ? s.Int(0) : 0;
    }
    void DeleteInbox(const std::string& uid, int32_t seqId) override {
        Prepare("DELETE FROM inbox WHERE uid = ? AND seq_id = ?").Bind(uid).Bind(seqId).Execute();
    }

    bool InsertPayment(const PaymentRecord& p) override {
        return Prepare("INSERT INTO payments (order_id, uid, product_id, purchase_time, price_micros, currency, "
                       "receipt_fingerprint, recorded) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
            .Bind(p.orderId).Bind(p.uid).Bind(p.productId).Bind(p.purchaseTime).Bind(p.priceMicros).Bind(p.currency)
            .Bind(p.receiptFingerprint).Bind(p.recorded)
            .Execute();
    }
    std::vector<PaymentRecord> ListPayments(const std::string& uid) override {
        auto s = Prepare("SELECT order_id, uid, product_id, purchase_time, price_micros, currency, receipt_fingerprint, "
                         "recorded FROM payments WHERE uid = ? ORDER BY recorded, order_id");
        s.Bind(uid);
        std::vector<PaymentRecord> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), s.Text(5), s.Text(6), s.Int(7)});
        return out;
    }

    int64_t InsertPush(const PushRecord& p) override {
        auto s = Prepare("INSERT INTO pushes (recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, "
                         "text, time) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
        s.Bind(p.recipientUid).Bind(p.recipientFbId).Bind(p.senderFbId).Bind(p.pushSystem).Bind(p.pushId).Bind(p.title)
            .Bind(p.text).Bind(p.time);
        return s.Step() ? s.Int(0) : 0;
    }
    std::vector<PushRecord> ListPushes(int64_t afterId) override {
        auto s = Prepare("SELECT id, recipient_uid, recipient_fb_id, sender_fb_id, push_system, push_id, title, text, time "
                         "FROM pushes WHERE id > ? ORDER BY id");
        s.Bind(afterId);
        std::vector<PushRecord> out;
        while (s.Step()) {
            out.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Text(6), s.Text(7), s.Int(8)});
        }
        return out;
    }

    bool TakeRate(const std::string& bucket, int64_t now, int64_t windowMs, int64_t limit) override {
        Prepare("DELETE FROM rate_events WHERE bucket = ? AND time <= ?").Bind(bucket).Bind(now - windowMs).Execute();
        auto s = Prepare("SELECT COUNT(*) FROM rate_events WHERE bucket = ?");
        s.Bind(bucket);
        const int64_t count = s.Step() ? s.Int(0) : 0;
        if (count >= limit) return false;
        Prepare("INSERT INTO rate_events (bucket, time) VALUES (?, ?)").Bind(bucket).Bind(now).Execute();
        return true;
    }

    int64_t DeleteRateEventsBefore(int64_t cutoff) override {
        Prepare("DELETE FROM rate_events WHERE time < ?").Bind(cutoff).Execute();
        return sqlite3_changes64(_db);
    }

    void UpsertGraphUser(const GraphUser& u) override {
        Prepare("INSERT INTO graph_users (id, name, picture, has_app) VALUES (?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET "
                "name = excluded.name, picture = excluded.picture, has_app = excluded.has_app")
            .Bind(u.id).Bind(u.name).Bind(u.picture).Bind(u.hasApp).Execute();
    }
    std::optional<GraphUser> FindGraphUser(const std::string& id) override {
        auto s = Prepare("SELECT id, name, picture, has_app FROM graph_users WHERE id = ?");
        s.Bind(id);
        if (!s.Step()) return std::nullopt;
        return GraphUser{s.Text(0), s.Text(1), s.Text(2), s.Int(3) != 0};
    }
    void AddGraphFriendship(const std::string& a, const std::string& b) override {
        Prepare("INSERT OR IGNORE INTO graph_friendships (a, b) VALUES (?, ?)").Bind(a).Bind(b).Execute();
        Prepare("INSERT OR IGNORE INTO graph_friendships (a, b) VALUES (?, ?)").Bind(b).Bind(a).Execute();
    }
    bool AreGraphFriends(const std::string& a, const std::string& b) override {
        auto s = Prepare("SELECT 1 FROM graph_friendships WHERE a = ? AND b = ?");
        s.Bind(a).Bind(b);
        return s.Step();
    }
    std::vector<GraphUser> ListGraphFriends(const std::string& id) override {
        auto s = Prepare("SELECT u.id, u.name, u.picture, u.has_app FROM graph_friendships f JOIN graph_users u ON u.id = f.b "
                         "WHERE f.a = ? ORDER BY u.id");
        s.Bind(id);
        std::vector<GraphUser> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3) != 0});
        return out;
    }
    std::vector<GraphUser> ListGraphUsers(int64_t limit) override {
        auto s = Prepare("SELECT id, name, picture, has_app FROM graph_users ORDER BY id LIMIT ?");
        s.Bind(limit);
        std::vector<GraphUser> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3) != 0});
        return out;
    }
    void InsertGraphToken(const GraphToken& t) override {
        Prepare("INSERT INTO graph_tokens (token_hash, user_id, app_id, issued, expires) VALUES (?, ?, ?, ?, ?)")
            .Bind(t.tokenHash).Bind(t.userId).Bind(t.appId).Bind(t.issued).Bind(t.expires).Execute();
    }
    std::optional<GraphToken> FindGraphToken(const std::string& tokenHash) override {
        auto s = Prepare("SELECT token_hash, user_id, app_id, issued, expires FROM graph_tokens WHERE token_hash = ?");
        s.Bind(tokenHash);
        if (!s.Step()) return std::nullopt;
        return GraphToken{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4)};
    }
    int64_t InsertAppRequest(const AppRequest& r) override {
        auto s = Prepare("INSERT INTO graph_requests (app_id, from_id, to_id, message, data, created) VALUES (?, ?, ?, ?, ?, ?) "
                         "RETURNING id");
        s.Bind(r.appId).Bind(r.fromId).Bind(r.toId).Bind(r.message).Bind(r.data).Bind(r.created);
        return s.Step() ? s.Int(0) : 0;
    }
    std::optional<AppRequest> FindAppRequest(int64_t id) override {
        auto s = Prepare("SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests WHERE id = ?");
        s.Bind(id);
        if (!s.Step()) return std::nullopt;
        return AppRequest{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Int(6)};
    }
    std::vector<AppRequest> ListAppRequests(const std::string& toId, const std::string& appId) override {
        auto s = Prepare("SELECT id, app_id, from_id, to_id, message, data, created FROM graph_requests "
                         "WHERE to_id = ? AND app_id = ? ORDER BY id");
        s.Bind(toId).Bind(appId);
        std::vector<AppRequest> out;
        while (s.Step()) out.push_back({s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5), s.Int(6)});
        return out;
    }
    void DeleteAppRequest(int64_t id) override { Prepare("DELETE FROM graph_requests WHERE id = ?").Bind(id).Execute(); }
    int64_t InsertPost(const SharePost& p) override {
        auto s = Prepare("INSERT INTO graph_posts (from_id, link, title, description, created) VALUES (?, ?, ?, ?, ?) "
                         "RETURNING id");
        s.Bind(p.fromId).Bind(p.link).Bind(p.title).Bind(p.description).Bind(p.created);
        return s.Step() ? s.Int(0) : 0;
    }
    std::optional<SharePost> FindPost(int64_t id) override {
        auto s = Prepare("SELECT p.id, p.from_id, p.link, p.title, p.description, p.created, p.extra_reactions + "
                         "(SELECT COUNT(*) FROM graph_reactions r WHERE r.post_id = p.id) FROM graph_posts p WHERE p.id = ?");
        s.Bind(id);
        if (!s.Step()) return std::nullopt;
        return SharePost{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5), s.Int(6)};
    }
    bool AddReaction(int64_t postId, const std::string& userId) override {
        return Prepare("INSERT INTO graph_reactions (post_id, user_id) VALUES (?, ?)").Bind(postId).Bind(userId).Execute();
    }
    void AddExtraReactions(int64_t postId, int64_t count) override {
        Prepare("UPDATE graph_posts SET extra_reactions = extra_reactions + ? WHERE id = ?").Bind(count).Bind(postId).Execute();
    }

private:
    // Statements are prepared once per connection and kept, keyed by their literal text.
    Statement Prepare(const char* sql) {
        auto& statement = _cache[sql];
        if (!statement) {
            const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
            if (rc != SQLITE_OK) {
                statement = nullptr;
                throw StorageError(fmt::format("SQLite: {0}", sqlite3_errmsg(_db)), IsBusy(rc));
            }
        }
        return Statement(_db, statement);
    }

    sqlite3* _db;
    std::unordered_map<const char*, sqlite3_stmt*>& _cache;
};

}  // namespace

Platform::Result<std::unique_ptr<SqliteStorage>> SqliteStorage::Open(const std::filesystem::path& file) {
    const std::string shown = file.string();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return Platform::Result<std::unique_ptr<SqliteStorage>>::Failure(
        fmt::format("Could not create the folder of {0}: {1}", shown, ec.message()));
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(shown.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return Platform::Result<std::unique_ptr<SqliteStorage>>::Failure(
            fmt::format("Could not open {0}: {1}", shown, reason));
    }
    auto storage = std::make_unique<SqliteStorage>(OpenTag{}, db);
    sqlite3_busy_timeout(db, 5000);
    // Every commit is synced (synchronous = FULL), so closing need not checkpoint: keeping the WAL
    // saves the two syncs of a checkpoint on close and the two of making the WAL anew on the next
    // start (its header and its folder entry).
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    char* message = nullptr;
    // Two processes opening a new file together: the switch to WAL answers busy at once (the busy
    // timeout does not apply to it), and the schema is made in one write transaction that the
    // busy timeout does cover.
    int journal = SQLITE_OK;
    for (int attempt = 0; attempt < 100; ++attempt) {
        journal = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (!IsBusy(journal)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string setup = std::string("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; BEGIN IMMEDIATE;") +
                              SchemaSql + "COMMIT;";
    if (journal != SQLITE_OK || sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return Platform::Result<std::unique_ptr<SqliteStorage>>::Failure(
            fmt::format("Could not open {0}: {1}", shown, reason));
    }
    return storage;
}

SqliteStorage::SqliteStorage(OpenTag, sqlite3* db) : _db(db) {}

SqliteStorage::~SqliteStorage() {
    std::lock_guard lock(_mutex);
    sqlite3_stmt* statement = nullptr;
    while ((statement = sqlite3_next_stmt(_db, nullptr)) != nullptr) sqlite3_finalize(statement);
    sqlite3_close_v2(_db);
}

Platform::Status SqliteStorage::Transact(const std::function<bool(ITransaction&)>& work) {
    std::lock_guard lock(_mutex);
    // Another process on the same file can hold the write lock; the busy timeout waits for it,
    // and a few more attempts cover what remains.
    std::string last;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            last = sqlite3_errmsg(_db);
            if (!IsBusy(sqlite3_extended_errcode(_db))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * (attempt + 1)));
            continue;
        }
        try {
            SqliteTransaction transaction(_db, _statements);
            const bool commit = work(transaction);
            if (!commit) {
                sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
                return {};
            }
            if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return {};
            last = sqlite3_errmsg(_db);
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!IsBusy(sqlite3_extended_errcode(_db))) break;
        } catch (const StorageError& error) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            last = error.what();
            if (!error.Retry()) break;
        } catch (const std::exception& error) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            last = error.what();
            break;
        }
    }
    return Platform::Status::Failure(last.empty() ? std::string("SQLite transaction failed") : last);
}

}  // namespace Vorn::Server::Storage
