#pragma once

#include "server/storage/ISqlStatement.h"

#include <cstdint>

namespace Vorn::Server::Storage {

// What the storage's one transaction implementation needs of a database connection. Statements
// are written once, in the common form that SqlDialect describes ($1, $2, ... placeholders and
// its type and collation words); each connection turns them into its own form.
class ISqlConnection {
public:
    virtual ~ISqlConnection() = default;

    // The statement of that text, prepared on first use and kept: `sql` must be a literal (it is
    // the key). Only one run of a statement at a time.
    virtual ISqlStatement& Prepare(const char* sql) = 0;
    // Rows that the last statement run to its end inserted, changed or deleted.
    virtual int64_t Changes() const = 0;
};

}  // namespace Vorn::Server::Storage
