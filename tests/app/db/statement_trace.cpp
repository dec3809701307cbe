/*
 * Registers a callback with SQLite that copies the text of each statement as it starts, and takes
 * the callback away again on destruction.
 */
#include "statement_trace.h"

#include <sqlite3.h>

#include "db/sqlite_database.h"

// A connection has a single trace callback, so a second trace on it replaces this one. The
// connection must outlive this object, whose destructor still uses the handle.
StatementTrace::StatementTrace(SqliteDatabase& database) : handle_(database.handle()) {
  sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementTrace::record, this);
}

StatementTrace::~StatementTrace() {
  sqlite3_trace_v2(handle_, 0, nullptr, nullptr);
}

QStringList StatementTrace::heads() const {
  QStringList heads;
  for (const QString& statement : statements_) {
    heads.append(statement.section(QLatin1Char('('), 0, 0).simplified());
  }
  return heads;
}

// SQLite hands back the pointer given at registration, which is how a static function reaches the
// object's list.
int StatementTrace::record(unsigned /*event*/, void* trace, void* /*statement*/, void* sql) {
  static_cast<StatementTrace*>(trace)->statements_.append(QString::fromUtf8(static_cast<const char*>(sql)));
  return 0;
}
