/*
 * Wraps a connection handle that a single object owns at a time. Opening, running and preparing
 * all turn SQLite's result codes into DbError values with the connection's own message, and
 * textFor() builds on prepare() for one-value lookups.
 */
#include "db/sqlite_database.h"

#include <utility>

#include <sqlite3.h>

DbResult<SqliteDatabase> SqliteDatabase::open(const QString& path, int flags) {
  sqlite3* handle = nullptr;
  const int code = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
  // A failed opening still hands back a connection, to carry the message; it must be closed too.
  SqliteDatabase database(handle);
  if (code != SQLITE_OK) {
    // The handle is null only when SQLite could not allocate the connection; the message then has
    // to come from the code alone.
    return handle == nullptr ? DbError{QString::fromUtf8(sqlite3_errstr(code))} : database.lastError();
  }
  return database;
}

SqliteDatabase::SqliteDatabase(sqlite3* handle) : handle_(handle) {}

SqliteDatabase::~SqliteDatabase() {
  // Closing a null handle does nothing, so a moved-from object is harmless here.
  sqlite3_close_v2(handle_);
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

DbStatus SqliteDatabase::exec(const std::string& sql) {
  if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    return lastError();
  }
  return {};
}

DbResult<SqliteStatement> SqliteDatabase::prepare(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  // The length counts the terminating zero, which spares SQLite a copy of the text. Only the first
  // statement in `sql` is compiled; use exec() for several.
  if (sqlite3_prepare_v2(handle_, sql.c_str(), int(sql.size() + 1), &statement, nullptr) != SQLITE_OK) {
    return lastError();
  }
  return SqliteStatement(statement);
}

DbResult<std::optional<QString>> SqliteDatabase::textFor(const std::string& sql, const QString& key) {
  DbResult<SqliteStatement> query = prepare(sql);
  if (!query) {
    return query.error();
  }
  if (DbStatus bound = query->bind(":key", key); !bound) {
    return bound.error();
  }
  const DbResult<bool> row = query->step();
  if (!row) {
    return row.error();
  }
  // A row whose column is NULL gives an empty text, not nullopt.
  return row.value() ? std::optional(query->columnText(0)) : std::nullopt;
}

sqlite3* SqliteDatabase::handle() const {
  return handle_;
}

DbError SqliteDatabase::lastError() const {
  return DbError{QString::fromUtf8(sqlite3_errmsg(handle_))};
}
