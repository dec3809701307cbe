/*
 * Fills a collection through SQLite directly: one prepared insert is bound, stepped and reset for
 * each document inside a single transaction, then the log is folded into the database file.
 */
#include "backend_documents.h"

#include <sqlite3.h>

bool BackendDocuments::write(const QString& databasePath, const std::string& tenant, const std::string& collection,
                             int count, const std::function<Json(int)>& document) {
  sqlite3* database = nullptr;
  if (sqlite3_open(databasePath.toUtf8().constData(), &database) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed.
    sqlite3_close(database);
    return false;
  }
  sqlite3_busy_timeout(database, 5000);
  // Takes the write lock at the start, waiting up to the 5 seconds set above if another connection
  // holds it.
  sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(database, "INSERT INTO documents (tenant_id, collection, body) VALUES (?1, ?2, ?3)", -1, &insert,
                     nullptr);
  for (int i = 0; i < count; ++i) {
    const std::string body = document(i).dump();
    sqlite3_bind_text(insert, 1, tenant.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, collection.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, body.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  const bool committed = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Into the database file, as a shop's file holds its past: reads then find no page in the log.
  sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_close(database);
  return committed;
}
