#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace shop_backend {

class StatementCache;

// One prepared statement. Values only ever reach SQL through bind(); indices start at 1.
class SqliteStatement {
public:
    // Taken from `cache` when it keeps one of `sql`, and given back to it at the end.
    SqliteStatement(sqlite3* connection, StatementCache& cache, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, std::int64_t value);
    // Binds NULL for no text.
    SqliteStatement& bindNullable(int index, const std::optional<std::string>& text);
    // Binds NULL for no number.
    SqliteStatement& bindNullable(int index, std::optional<std::int64_t> value);

    // Runs to the next row; false once the statement is done. Throws on any error.
    bool step();

    [[nodiscard]] std::string text(int column) const;
    // The same without a copy, valid until the next step().
    [[nodiscard]] std::string_view view(int column) const;
    [[nodiscard]] std::int64_t integer(int column) const;
    [[nodiscard]] bool isNull(int column) const;

private:
    void check(int result) const;

    sqlite3* connection_;
    StatementCache& cache_;
    std::string sql_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace shop_backend
