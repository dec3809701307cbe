#pragma once

#include <string_view>

#include <QString>
#include <QtGlobal>

#include "db/db_result.h"

struct sqlite3_stmt;

// One prepared SQLite statement, finalised when it goes away. Values reach the SQL only
// through bound parameters, by 1-based index or by name (":name" as written in the SQL).
// Bindings stay in place across reset(), so a statement can be run again with some of
// them changed.
class SqliteStatement {
 public:
  // SQLite's storage classes, as a column value of the current row has them.
  enum class ColumnType { Integer, Real, Text, Blob, Null };

  explicit SqliteStatement(sqlite3_stmt* handle);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  DbStatus bind(int index, qint64 value);
  DbStatus bind(int index, const QString& value);
  DbStatus bindNull(int index);
  DbStatus bind(const char* name, qint64 value);
  DbStatus bind(const char* name, const QString& value);
  // UTF-8 text as it is, without a round trip through QString or a copy: for large texts.
  // SQLite reads it where it is, so it must stay unchanged until the statement is
  // finalised or the parameter bound anew.
  DbStatus bindUtf8(const char* name, std::string_view value);
  DbStatus bindNull(const char* name);

  // True while a row is available, false once the statement has run to its end.
  DbResult<bool> step();
  // Rewinds the statement so that the next step() runs it from the start.
  void reset();

  // The current row, after step() answered true; columns are 0-based.
  int columnCount() const;
  QString columnName(int column) const;
  ColumnType columnType(int column) const;
  qint64 columnInt(int column) const;
  double columnReal(int column) const;
  QString columnText(int column) const;
  // The text as SQLite holds it, valid until the next step or reset: for many rows read
  // into other containers without a round trip through QString.
  std::string_view columnUtf8(int column) const;

 private:
  DbResult<int> indexOf(const char* name) const;
  DbStatus checked(int resultCode) const;

  sqlite3_stmt* handle_;
};
