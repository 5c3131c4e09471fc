#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vorn::Server::Storage {

// One prepared statement of a connection. Values are bound by their 1-based place; Step runs the
// statement (on its first call) and moves to the next row; columns are read from the current row.
// Database failures throw StorageError.
class ISqlStatement {
public:
    virtual ~ISqlStatement() = default;

    virtual void Bind(int place, std::string_view text) = 0;
    virtual void Bind(int place, int64_t value) = 0;
    // True while a row is there.
    virtual bool Step() = 0;
    virtual std::string Text(int column) const = 0;
    virtual int64_t Int(int column) const = 0;
    virtual bool Bool(int column) const = 0;
    // Ends the run and forgets the bound values, so that the statement can run again.
    virtual void Reset() = 0;
};

}  // namespace Vorn::Server::Storage
