/*
 * Wraps one SQLite statement for a single use: the constructor takes a kept one or prepares it,
 * callers bind, step and read columns, and the destructor hands it back. The cache is held by
 * reference, so it must outlive this object. Failures in preparing, binding and stepping surface
 * as exceptions through check().
 */
#include "sqlite_statement.h"

#include "statement_cache.h"

#include <sqlite3.h>

#include <stdexcept>

namespace shop_backend {

SqliteStatement::SqliteStatement(sqlite3* connection, StatementCache& cache, std::string_view sql)
    : connection_(connection)
    , cache_(cache)
    , sql_(sql)
    , statement_(cache.take(sql))
{
    if (!statement_) {
        check(sqlite3_prepare_v3(connection_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
            &statement_, nullptr));
    }
}

SqliteStatement::~SqliteStatement()
{
    // SQL of only blanks or a comment prepares to null without an error, which leaves nothing to
    // give back.
    if (statement_)
        cache_.keep(sql_, statement_);
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before step().
    check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    check(sqlite3_bind_int64(statement_, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindNullable(int index, const std::optional<std::string>& text)
{
    if (text)
        return bind(index, std::string_view(*text));
    check(sqlite3_bind_null(statement_, index));
    return *this;
}

SqliteStatement& SqliteStatement::bindNullable(int index, std::optional<std::int64_t> value)
{
    if (value)
        return bind(index, *value);
    check(sqlite3_bind_null(statement_, index));
    return *this;
}

bool SqliteStatement::step()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // Neither a row nor the end, so check() throws and the return after it is not reached.
    check(result);
    return false;
}

std::string SqliteStatement::text(int column) const
{
    return std::string(view(column));
}

std::string_view SqliteStatement::view(int column) const
{
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size.
    const auto* data = sqlite3_column_text(statement_, column);
    // NULL reads as empty text; isNull() tells the two apart.
    if (data == nullptr)
        return {};
    return {reinterpret_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

std::int64_t SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// SQLITE_ROW and SQLITE_DONE would throw here too, so step() handles them before calling this.
void SqliteStatement::check(int result) const
{
    if (result != SQLITE_OK)
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(connection_));
}

} // namespace shop_backend
