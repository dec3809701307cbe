#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "db/db_result.h"

class DatabaseHelper;
class SqliteStatement;

// The till's access to its tables in the local database. It keeps no state of its own:
// every user makes a store over the one helper.
class PosLocalStore {
 public:
  // A row as a JSON object of column name to value, in the table's column order.
  using Row = nlohmann::ordered_json;

  explicit PosLocalStore(DatabaseHelper& db);

  // The shop's ledger rows still waiting to reach the server, by ascending terminal_seq.
  DbResult<std::vector<Row>> queuedRows(const QString& shopId);

  // The ledger rows written under `idempotencyKey` reached the server: they become synced
  // at `syncedAt`, with the server's id for them when it gave one.
  DbStatus markSynced(const QString& idempotencyKey, const std::optional<QString>& serverId, const QString& syncedAt);
  // The write under `idempotencyKey` will never reach the server: its rows still queued
  // become dead.
  DbStatus markDeadIfQueued(const QString& idempotencyKey);

 private:
  DbResult<SqliteStatement> prepare(const std::string& sql);
  static DbStatus runOnce(SqliteStatement& statement);
  static DbResult<std::vector<Row>> rowsOf(SqliteStatement& query);

  DatabaseHelper& db_;
};
