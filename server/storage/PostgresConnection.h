#pragma once

#include "platform/Result.h"
#include "server/storage/ISqlConnection.h"
#include "server/storage/SqlDialect.h"

#include <memory>
#include <string>
#include <unordered_map>

struct pg_conn;
struct pg_result;

namespace Vorn::Server::Storage {

// One libpq connection with the statements it has prepared, as the shared statements see it,
// and its transaction control. Database failures throw StorageError; a text PostgreSQL cannot
// hold throws UnstorableValue when it is bound.
class PostgresConnection final : public ISqlConnection {
public:
    // Connects and sets the session up; `uri` never shows in a message.
    static Platform::Result<std::unique_ptr<PostgresConnection>> Connect(const std::string& uri);

    explicit PostgresConnection(pg_conn* connection);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    ISqlStatement& Prepare(const char* sql) override;
    int64_t Changes() const override { return _changes; }

    bool Healthy() const;
    // Starts a SERIALIZABLE transaction. Its BEGIN is sent with the first statement, in one round
    // trip. A connection that the server dropped while it was idle (a restart of the server)
    // fails that first exchange as a conflict, so that the work runs again on a new connection:
    // nothing of it has been kept, so that is safe.
    void Begin();
    // Makes the next statement a transaction of its own, READ COMMITTED, committed by the server
    // as it ends. A second statement before Commit fails.
    // A connection the server dropped fails it as any failure: whether a statement that was sent
    // ran cannot be told, so it is not sent again.
    void BeginStatement();
    void Commit();
    // After a failure the connection may be in an aborted transaction or broken; either way the
    // transaction is gone, and a broken connection is dropped when it is handed back.
    void RollbackQuietly();
    // Runs SQL without values (the schema, transaction control).
    void Command(const std::string& sql);

private:
    class Statement;

    bool SetUpSession();
    // Sends the prepared statement `name` as the unit of work stands (after a pending BEGIN, as a
    // statement alone, or inside the transaction); answers its result.
    pg_result* Send(const char* name, int count, const char* const* values);
    // Sends the pending BEGIN and the prepared statement `name` in one pipeline; answers the
    // statement's result.
    pg_result* BeginWith(const char* name, int count, const char* const* values);
    // Sends BEGIN and the statement with one sync and reads both answers; false when the
    // exchange did not complete.
    bool Pipeline(const char* name, int count, const char* const* values, pg_result* (&answers)[2]);
    // Opens the connection again after the server ended it, with its session settings and
    // prepared statements; false when that fails.
    bool Reopen();
    [[noreturn]] void Fail(pg_result* result);

    pg_conn* _connection;
    SqlDialect _dialect{SqlDialect::Kind::Postgres};
    std::unordered_map<const char*, std::unique_ptr<Statement>> _statements;
    int64_t _changes = 0;
    // Begin was called and BEGIN is not sent yet.
    bool _beginPending = false;
    // BeginStatement was called: its statement is not sent yet, or it was.
    enum class Alone { No, Pending, Sent };
    Alone _alone = Alone::No;
    // Left in a state no transaction can use (a pipeline not ended); dropped when handed back.
    bool _broken = false;
};

}  // namespace Vorn::Server::Storage
