#pragma once

#include <optional>
#include <string>

#include <QString>

#include "db/db_result.h"
#include "db/sqlite_statement.h"

struct sqlite3;

// One SQLite connection, closed when it goes away. Statements prepared from it may
// outlive it: the connection then closes once the last of them is finalised.
class SqliteDatabase {
 public:
  // `flags` are SQLite's SQLITE_OPEN_* flags.
  static DbResult<SqliteDatabase> open(const QString& path, int flags);

  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&&) = delete;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs SQL that holds no values from outside, one or more statements; rows are dropped.
  DbStatus exec(const std::string& sql);
  DbResult<SqliteStatement> prepare(const std::string& sql);
  // The text in the first column of the first row `sql` answers with ":key" bound to
  // `key`; nothing when it answers no row.
  DbResult<std::optional<QString>> textFor(const std::string& sql, const QString& key);

  // For the C API calls this class does not wrap.
  sqlite3* handle() const;

 private:
  explicit SqliteDatabase(sqlite3* handle);
  DbError lastError() const;

  sqlite3* handle_;
};
