/*
 * Ties a transaction's life to an object: begin() opens it, commit() ends it, and the destructor
 * rolls back whatever is still open. It points at the caller's SqliteDatabase, which must
 * therefore outlive it and not be moved meanwhile.
 */
#include "db/sqlite_transaction.h"

#include <utility>

#include "db/sqlite_database.h"

DbResult<SqliteTransaction> SqliteTransaction::begin(SqliteDatabase& database) {
  const DbStatus begun = database.exec("BEGIN IMMEDIATE");
  if (!begun) {
    return begun.error();
  }
  return SqliteTransaction(database);
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(&database) {}

SqliteTransaction::~SqliteTransaction() {
  if (open_) {
    // It fails only when no transaction is left, as after an error SQLite rolled back itself.
    static_cast<void>(database_->exec("ROLLBACK"));
  }
}

// The source gives up its open flag, so only the new object can roll back.
SqliteTransaction::SqliteTransaction(SqliteTransaction&& other) noexcept
    : database_(other.database_), open_(std::exchange(other.open_, false)) {}

DbStatus SqliteTransaction::commit() {
  DbStatus committed = database_->exec("COMMIT");
  // The flag falls only on success, which leaves a failed commit to the destructor's ROLLBACK.
  if (committed) {
    open_ = false;
  }
  return committed;
}

SqliteDatabase& SqliteTransaction::database() const {
  return *database_;
}
