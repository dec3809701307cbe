#pragma once

#include "db/db_result.h"

class SqliteDatabase;

// A writing transaction on one connection, rolled back when it goes away uncommitted.
// It begins with BEGIN IMMEDIATE: the write lock is taken at once, so a write inside it
// cannot fail later because another connection started writing first.
class SqliteTransaction {
 public:
  static DbResult<SqliteTransaction> begin(SqliteDatabase& database);

  ~SqliteTransaction();
  SqliteTransaction(SqliteTransaction&& other) noexcept;
  SqliteTransaction& operator=(SqliteTransaction&&) = delete;
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  // A failed commit leaves the transaction open, to be rolled back.
  DbStatus commit();

  // The connection the transaction runs on, for the statements that belong in it.
  SqliteDatabase& database() const;

 private:
  explicit SqliteTransaction(SqliteDatabase& database);

  SqliteDatabase* database_;
  bool open_ = true;
};
