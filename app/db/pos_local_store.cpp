#include "db/pos_local_store.h"

#include <nlohmann/json.hpp>

#include "db/database_helper.h"

namespace {

using Json = nlohmann::ordered_json;

Json columnValue(const SqliteStatement& query, int column) {
  switch (query.columnType(column)) {
    case SqliteStatement::ColumnType::Integer:
      return query.columnInt(column);
    case SqliteStatement::ColumnType::Real:
      return query.columnReal(column);
    case SqliteStatement::ColumnType::Null:
      return nullptr;
    default:
      return query.columnText(column).toStdString();
  }
}

}  // namespace

PosLocalStore::PosLocalStore(DatabaseHelper& db) : db_(db) {}

DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::queuedRows(const QString& shopId) {
  const DbResult<SqliteDatabase*> database = db_.database();
  if (!database) {
    return database.error();
  }
  DbResult<SqliteStatement> query = database.value()->prepare(
      "SELECT * FROM local_ledger WHERE tenant_id = :tenant AND sync_state = 'queued' ORDER BY terminal_seq");
  if (!query) {
    return query.error();
  }
  if (DbStatus bound = query->bind(":tenant", shopId); !bound) {
    return bound.error();
  }
  return rowsOf(query.value());
}

DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::rowsOf(SqliteStatement& query) {
  std::vector<Row> rows;
  for (;;) {
    const DbResult<bool> next = query.step();
    if (!next) {
      return next.error();
    }
    if (!next.value()) {
      return rows;
    }
    Row row = Row::object();
    for (int column = 0; column < query.columnCount(); ++column) {
      row[query.columnName(column).toStdString()] = columnValue(query, column);
    }
    rows.push_back(std::move(row));
  }
}

DbStatus PosLocalStore::markSynced(const QString& idempotencyKey, const std::optional<QString>& serverId,
                                   const QString& syncedAt) {
  DbResult<SqliteStatement> update = prepare(
      "UPDATE local_ledger SET sync_state = 'synced', synced_at = :synced_at, "
      "server_id = COALESCE(:server_id, server_id) WHERE idempotency_key = :key");
  if (!update) {
    return update.error();
  }
  const DbStatus serverIdBound = serverId ? update->bind(":server_id", *serverId) : update->bindNull(":server_id");
  if (!serverIdBound) {
    return serverIdBound;
  }
  if (DbStatus bound = update->bind(":synced_at", syncedAt); !bound) {
    return bound;
  }
  if (DbStatus bound = update->bind(":key", idempotencyKey); !bound) {
    return bound;
  }
  return runOnce(update.value());
}

DbStatus PosLocalStore::markDeadIfQueued(const QString& idempotencyKey) {
  DbResult<SqliteStatement> update =
      prepare("UPDATE local_ledger SET sync_state = 'dead' WHERE idempotency_key = :key AND sync_state = 'queued'");
  if (!update) {
    return update.error();
  }
  if (DbStatus bound = update->bind(":key", idempotencyKey); !bound) {
    return bound;
  }
  return runOnce(update.value());
}

DbResult<SqliteStatement> PosLocalStore::prepare(const std::string& sql) {
  const DbResult<SqliteDatabase*> database = db_.database();
  if (!database) {
    return database.error();
  }
  return database.value()->prepare(sql);
}

DbStatus PosLocalStore::runOnce(SqliteStatement& statement) {
  const DbResult<bool> step = statement.step();
  if (!step) {
    return step.error();
  }
  return {};
}
