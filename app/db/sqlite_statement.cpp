/*
 * Carries one statement through its cycle: bind the parameters, step through the rows, read the
 * columns of the current row, then reset to run again. The binds by name look up the index first
 * and then work like those by index, so a misspelt name fails before anything is bound. Bind
 * failures are described from the result code, step failures from the connection's message.
 */
#include "db/sqlite_statement.h"

#include <utility>

#include <QByteArray>

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3_stmt* handle) : handle_(handle) {}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(handle_);
}

// The source is left with a null handle, which its destructor finalises as a no-op, so the
// statement is finalised once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

DbStatus SqliteStatement::bind(int index, qint64 value) {
  return checked(sqlite3_bind_int64(handle_, index, value));
}

DbStatus SqliteStatement::bind(int index, const QString& value) {
  const QByteArray utf8 = value.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the text, since `utf8` is gone when this returns. The size
  // is in bytes, not characters: "é" counts 2. A null QString is bound as empty text; use
  // bindNull() for NULL.
  return checked(sqlite3_bind_text(handle_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
}

DbStatus SqliteStatement::bindNull(int index) {
  return checked(sqlite3_bind_null(handle_, index));
}

DbStatus SqliteStatement::bind(const char* name, qint64 value) {
  const DbResult<int> index = indexOf(name);
  return index ? bind(index.value(), value) : index.error();
}

DbStatus SqliteStatement::bind(const char* name, const QString& value) {
  const DbResult<int> index = indexOf(name);
  return index ? bind(index.value(), value) : index.error();
}

DbStatus SqliteStatement::bindUtf8(const char* name, std::string_view value) {
  const DbResult<int> index = indexOf(name);
  if (!index) {
    return index.error();
  }
  // SQLITE_STATIC is what leaves out the copy and puts the lifetime of the text on the caller.
  return checked(
      sqlite3_bind_text64(handle_, index.value(), value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8));
}

DbStatus SqliteStatement::bindNull(const char* name) {
  const DbResult<int> index = indexOf(name);
  return index ? bindNull(index.value()) : index.error();
}

DbResult<bool> SqliteStatement::step() {
  const int code = sqlite3_step(handle_);
  if (code == SQLITE_ROW) {
    return true;
  }
  if (code == SQLITE_DONE) {
    return false;
  }
  // The statement keeps no pointer to its SqliteDatabase, so the connection is asked of SQLite
  // itself.
  return DbError{QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(handle_)))};
}

void SqliteStatement::reset() {
  // The code it answers repeats the last step's failure, which step() already reported.
  sqlite3_reset(handle_);
}

int SqliteStatement::columnCount() const {
  return sqlite3_column_count(handle_);
}

QString SqliteStatement::columnName(int column) const {
  return QString::fromUtf8(sqlite3_column_name(handle_, column));
}

// Ask for the type before reading the value: once a read has converted the column, SQLite no
// longer defines what type it reports.
SqliteStatement::ColumnType SqliteStatement::columnType(int column) const {
  switch (sqlite3_column_type(handle_, column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Real;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

// SQLite converts as needed, and NULL reads as 0; columnType() tells the two apart.
qint64 SqliteStatement::columnInt(int column) const {
  return sqlite3_column_int64(handle_, column);
}

double SqliteStatement::columnReal(int column) const {
  return sqlite3_column_double(handle_, column);
}

QString SqliteStatement::columnText(int column) const {
  // The text pointer comes first: asking for the size first could convert the value twice.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
  return QString::fromUtf8(text, sqlite3_column_bytes(handle_, column));
}

std::string_view SqliteStatement::columnUtf8(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
  // NULL has no text pointer and becomes an empty view, the same as an empty text.
  return text ? std::string_view(text, std::size_t(sqlite3_column_bytes(handle_, column))) : std::string_view();
}

// Parameters count from 1, so SQLite uses 0 for an unknown name. The name must include its prefix:
// ":key" is found, "key" is not.
DbResult<int> SqliteStatement::indexOf(const char* name) const {
  const int index = sqlite3_bind_parameter_index(handle_, name);
  if (index == 0) {
    return DbError{QStringLiteral("the statement has no parameter named %1").arg(QString::fromUtf8(name))};
  }
  return index;
}

DbStatus SqliteStatement::checked(int resultCode) const {
  if (resultCode == SQLITE_OK) {
    return {};
  }
  return DbError{QString::fromUtf8(sqlite3_errstr(resultCode))};
}
