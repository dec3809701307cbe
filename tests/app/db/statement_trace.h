#pragma once

#include <QStringList>

class SqliteDatabase;
struct sqlite3;

// Records the SQL of every statement a connection starts while the trace is alive.
class StatementTrace {
 public:
  explicit StatementTrace(SqliteDatabase& database);
  ~StatementTrace();
  StatementTrace(const StatementTrace&) = delete;
  StatementTrace& operator=(const StatementTrace&) = delete;

  // Each statement's text up to its first "(", with its white space collapsed:
  // "CREATE TABLE IF NOT EXISTS local_meta", "PRAGMA user_version = 1".
  QStringList heads() const;

 private:
  static int record(unsigned event, void* trace, void* statement, void* sql);

  sqlite3* handle_;
  QStringList statements_;
};
