#pragma once

#include <string>
#include <string_view>

namespace Vorn::Server::Storage {

// Where SQLite and PostgreSQL differ in the statements of the storage, in one place. Statements
// and the schema are written once in a common form:
// - placeholders `$1`, `$2`, ... (PostgreSQL's; SQLite gets `?1`, `?2`, ...),
// - `{int}` for a 64-bit integer column, `{bool}` for a truth value, `{serial}` for a rising id
//   that the database assigns (the primary key),
// - `{bytes}` after a text in ORDER BY for byte order (SQLite's default; PostgreSQL's "C").
// Everything else (ON CONFLICT upserts, RETURNING, LIMIT) is written as both databases read it.
class SqlDialect {
public:
    enum class Kind { Sqlite, Postgres };

    explicit SqlDialect(Kind kind) : _kind(kind) {}

    Kind Which() const { return _kind; }
    // A statement of the common form in this dialect.
    std::string Translate(std::string_view common) const;
    // Every table and index, made when missing, as statements separated by ";".
    std::string Schema() const;

private:
    Kind _kind;
};

}  // namespace Vorn::Server::Storage
