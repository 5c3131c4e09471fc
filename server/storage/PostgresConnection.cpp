#include "server/storage/PostgresConnection.h"

#include "server/storage/StorageError.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace Vorn::Server::Storage {

namespace {

// Conflicts with a concurrent transaction, after which running the work again may succeed:
// serialization failure, deadlock, and a unique key taken by a transaction that committed meanwhile.
bool IsConflict(std::string_view state) { return state == "40001" || state == "40P01" || state == "23505"; }

// PostgreSQL keeps text as UTF-8 without NUL bytes (libpq even ends a value at its first NUL);
// SQLite keeps any bytes. A text PostgreSQL cannot hold is never sent: it would come back
// changed or fail the whole transaction.
bool Storable(std::string_view text) {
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

}  // namespace

// A prepared statement: values are sent as text, and PostgreSQL reads each as the type its place
// has. The first Step sends it; the rows are then read from its result.
class PostgresConnection::Statement final : public ISqlStatement {
public:
    Statement(PostgresConnection& owner, std::string name, std::string sql)
        : _owner(owner), _name(std::move(name)), _sql(std::move(sql)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() override { ::PQclear(_result); }

    void Bind(int place, std::string_view text) override {
        if (!Storable(text)) throw UnstorableValue();
        Place(place) = std::string(text);
    }
    void Bind(int place, int64_t value) override { Place(place) = std::to_string(value); }
    bool Step() override {
        if (!_result) {
            std::vector<const char*> values;
            values.reserve(_values.size());
            for (const auto& value : _values) values.push_back(value.c_str());
            _result = _owner.Send(_name.c_str(), static_cast<int>(values.size()), values.data());
            const auto status = ::PQresultStatus(_result);
            if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
                PGresult* failed = _result;
                _result = nullptr;
                _owner.Fail(failed);
            }
            const char* affected = ::PQcmdTuples(_result);
            int64_t changes = 0;
            std::from_chars(affected, affected + std::char_traits<char>::length(affected), changes);
            _owner._changes = changes;
            _row = -1;
        }
        return ++_row < ::PQntuples(_result);
    }
    std::string Text(int column) const override {
        return std::string(::PQgetvalue(_result, _row, column), static_cast<size_t>(::PQgetlength(_result, _row, column)));
    }
    int64_t Int(int column) const override {
        const char* text = ::PQgetvalue(_result, _row, column);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text, text + ::PQgetlength(_result, _row, column), value);
        if (error != std::errc() || *end != '\0') throw StorageError(fmt::format("PostgreSQL: not an integer: {0}", text));
        return value;
    }
    bool Bool(int column) const override { return ::PQgetvalue(_result, _row, column)[0] == 't'; }
    const std::string& Name() const { return _name; }
    const std::string& Sql() const { return _sql; }
    void Reset() override {
        ::PQclear(_result);
        _result = nullptr;
        _values.clear();
    }

private:
    std::string& Place(int place) {
        if (_values.size() < static_cast<size_t>(place)) _values.resize(static_cast<size_t>(place));
        return _values[static_cast<size_t>(place - 1)];
    }

    PostgresConnection& _owner;
    std::string _name;
    std::string _sql;
    std::vector<std::string> _values;
    PGresult* _result = nullptr;
    int _row = -1;
};

Platform::Result<std::unique_ptr<PostgresConnection>> PostgresConnection::Connect(const std::string& uri) {
    using Answer = Platform::Result<std::unique_ptr<PostgresConnection>>;
    PGconn* raw = ::PQconnectdb(uri.c_str());
    auto connection = std::make_unique<PostgresConnection>(raw);
    if (!raw || ::PQstatus(raw) != CONNECTION_OK) {
        return Answer::Failure(
            fmt::format("Could not connect to PostgreSQL: {0}", Trimmed(raw ? ::PQerrorMessage(raw) : "out of memory")));
    }
    if (!connection->SetUpSession()) {
        return Answer::Failure(
            fmt::format("Could not set up the PostgreSQL connection: {0}", Trimmed(::PQerrorMessage(raw))));
    }
    return connection;
}

PostgresConnection::PostgresConnection(PGconn* connection) : _connection(connection) {}

PostgresConnection::~PostgresConnection() {
    _statements.clear();
    ::PQfinish(_connection);
}

bool PostgresConnection::Healthy() const { return !_broken && ::PQstatus(_connection) == CONNECTION_OK; }

// What every session needs, after connecting and after a reconnect.
bool PostgresConnection::SetUpSession() {
    // Texts are UTF-8 on our side whatever the server's default for clients.
    if (::PQsetClientEncoding(_connection, "UTF8") != 0) return false;
    // Under SERIALIZABLE a sequential scan locks the whole table for conflict checks, and the
    // planner picks one for small tables (a new deployment, the tests): concurrent saves of
    // different players then fail each other. Every lookup here has an index to take instead.
    // An answer leaves only once its commit is durable, whatever the server's or role's default.
    // A statement sent alone runs READ COMMITTED whatever the role's default (a transaction
    // names SERIALIZABLE in its BEGIN).
    PGresult* result = ::PQexec(_connection,
                                "SET enable_seqscan = off; SET synchronous_commit = on; "
                                "SET default_transaction_isolation = 'read committed'");
    const bool set = ::PQresultStatus(result) == PGRES_COMMAND_OK;
    ::PQclear(result);
    return set;
}

namespace {

constexpr const char* BeginSql = "BEGIN ISOLATION LEVEL SERIALIZABLE";

}  // namespace

void PostgresConnection::Begin() { _beginPending = true; }

void PostgresConnection::BeginStatement() { _alone = Alone::Pending; }

PGresult* PostgresConnection::Send(const char* name, int count, const char* const* values) {
    if (_beginPending) return BeginWith(name, count, values);
    if (_alone == Alone::Sent) throw StorageError("PostgreSQL: a second statement in a statement's transaction");
    if (_alone == Alone::Pending) _alone = Alone::Sent;
    return ::PQexecPrepared(_connection, name, count, values, nullptr, nullptr, 0);
}

PGresult* PostgresConnection::BeginWith(const char* name, int count, const char* const* values) {
    for (int attempt = 0;; ++attempt) {
        PGresult* answers[2] = {nullptr, nullptr};
        const bool synced = Pipeline(name, count, values, answers);
        const bool begun = answers[0] && ::PQresultStatus(answers[0]) == PGRES_COMMAND_OK;
        if (!begun && attempt == 0 && !Healthy()) {
            // The server ended the connection while it was idle (a restart of the server): it is
            // opened again once. Nothing of the transaction had been sent, so that is safe.
            ::PQclear(answers[0]);
            ::PQclear(answers[1]);
            if (Reopen()) continue;
            Fail(nullptr);
        }
        if (!begun) {
            ::PQclear(answers[1]);
            Fail(answers[0]);
        }
        ::PQclear(answers[0]);
        _beginPending = false;
        if (!synced) {
            ::PQclear(answers[1]);
            Fail(nullptr);
        }
        return answers[1];
    }
}

bool PostgresConnection::Pipeline(const char* name, int count, const char* const* values, PGresult* (&answers)[2]) {
    // BEGIN and the first statement go in one pipeline with one sync: one round trip instead of
    // two. The answers come back in order, each ended by a null result, then the sync's marker.
    bool sent = ::PQenterPipelineMode(_connection) == 1;
    sent = sent && ::PQsendQueryParams(_connection, BeginSql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 &&
           ::PQsendQueryPrepared(_connection, name, count, values, nullptr, nullptr, 0) == 1 &&
           ::PQpipelineSync(_connection) == 1;
    bool synced = false;
    size_t answer = 0;
    for (int nulls = 0; sent && !synced && nulls < 2 && ::PQstatus(_connection) == CONNECTION_OK;) {
        PGresult* result = ::PQgetResult(_connection);
        if (!result) {
            ++nulls;
            if (answer < 2 && answers[answer]) ++answer;
            continue;
        }
        nulls = 0;
        if (::PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
            synced = true;
        } else if (answer < 2 && !answers[answer]) {
            answers[answer] = result;
            continue;
        }
        ::PQclear(result);
    }
    // A connection left in pipeline mode, or with answers unread, cannot serve the next
    // transaction: it is dropped when it is handed back.
    if (!synced || ::PQexitPipelineMode(_connection) != 1) _broken = true;
    return synced && !_broken;
}

bool PostgresConnection::Reopen() {
    ::PQreset(_connection);
    _broken = false;
    if (!Healthy() || !SetUpSession()) return false;
    // The statements prepared on the old session are prepared again under their names.
    for (auto& [sql, statement] : _statements) {
        PGresult* result = ::PQprepare(_connection, statement->Name().c_str(), statement->Sql().c_str(), 0, nullptr);
        const bool prepared = ::PQresultStatus(result) == PGRES_COMMAND_OK;
        ::PQclear(result);
        if (!prepared) return false;
    }
    return true;
}

void PostgresConnection::Commit() {
    // A statement alone was committed by the server as it ended.
    if (_alone != Alone::No) {
        _alone = Alone::No;
        return;
    }
    // A transaction that sent no statement has nothing to end.
    if (_beginPending) {
        _beginPending = false;
        return;
    }
    Command("COMMIT");
}

void PostgresConnection::RollbackQuietly() {
    _beginPending = false;
    _alone = Alone::No;
    if (_broken || ::PQtransactionStatus(_connection) == PQTRANS_IDLE) return;
    ::PQclear(::PQexec(_connection, "ROLLBACK"));
}

void PostgresConnection::Command(const std::string& sql) {
    PGresult* result = ::PQexec(_connection, (_beginPending ? std::string(BeginSql) + "; " + sql : sql).c_str());
    _beginPending = false;
    if (::PQresultStatus(result) != PGRES_COMMAND_OK && ::PQresultStatus(result) != PGRES_TUPLES_OK) Fail(result);
    ::PQclear(result);
}

ISqlStatement& PostgresConnection::Prepare(const char* sql) {
    auto found = _statements.find(sql);
    if (found != _statements.end()) return *found->second;
    std::string name = fmt::format("s{0}", _statements.size());
    std::string translated = _dialect.Translate(sql);
    for (int attempt = 0;; ++attempt) {
        PGresult* result = ::PQprepare(_connection, name.c_str(), translated.c_str(), 0, nullptr);
        if (::PQresultStatus(result) == PGRES_COMMAND_OK) {
            ::PQclear(result);
            break;
        }
        // Before the transaction's first exchange a connection the server ended is opened again
        // once, as in BeginWith.
        if (attempt == 0 && (_beginPending || _alone == Alone::Pending) && !Healthy()) {
            ::PQclear(result);
            if (Reopen()) continue;
            Fail(nullptr);
        }
        Fail(result);
    }
    return *_statements.emplace(sql, std::make_unique<Statement>(*this, std::move(name), std::move(translated)))
                .first->second;
}

void PostgresConnection::Fail(PGresult* result) {
    const char* state = result ? ::PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const bool conflict = state && IsConflict(state);
    std::string message = Trimmed(result ? ::PQresultErrorMessage(result) : nullptr);
    if (message.empty()) message = Trimmed(::PQerrorMessage(_connection));
    ::PQclear(result);
    throw StorageError(fmt::format("PostgreSQL: {0}", message), conflict);
}

}  // namespace Vorn::Server::Storage
