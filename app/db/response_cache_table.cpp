/*
 * Runs single-row reads, writes and deletes on http_cache, plus a wipe of the whole table, each
 * through a statement prepared for that one call. The two storing methods differ only in their
 * conflict clause and share insert(). Those that take a connection join whatever transaction is
 * open on it, or else commit on their own; those that take a transaction last only once the caller
 * commits it.
 */
#include "db/response_cache_table.h"

#include "db/sqlite_database.h"
#include "db/sqlite_statement.h"
#include "db/sqlite_transaction.h"

// The body is copied out of SQLite's buffer before the local statement is finalised. A stored
// empty body comes back as an empty string, which differs from the nullopt of a missing key.
DbResult<std::optional<std::string>> ResponseCacheTable::find(SqliteDatabase& database, const QString& key) {
  DbResult<SqliteStatement> query = database.prepare("SELECT body_json FROM http_cache WHERE cache_key = :key");
  if (!query) {
    return query.error();
  }
  if (DbStatus bound = query->bind(":key", key); !bound) {
    return bound.error();
  }
  const DbResult<bool> row = query->step();
  if (!row) {
    return row.error();
  }
  // Read as the UTF-8 it is stored as: a 6 MB answer's round trip through QString cost
  // more than its parse.
  return row.value() ? std::optional<std::string>(query->columnUtf8(0)) : std::nullopt;
}

DbStatus ResponseCacheTable::store(SqliteDatabase& database, const QString& key, std::string_view body,
                                   qint64 storedAt) {
  return insert(database,
                "INSERT OR REPLACE INTO http_cache (cache_key, body_json, stored_at) VALUES (:key, :body, :at)", key,
                body, storedAt);
}

DbStatus ResponseCacheTable::keepUnlessPresent(SqliteTransaction& transaction, const QString& key,
                                               std::string_view body, qint64 storedAt) {
  // A row skipped by OR IGNORE still runs to the end without an error, so the caller gets success
  // whether or not the body was written.
  return insert(transaction.database(),
                "INSERT OR IGNORE INTO http_cache (cache_key, body_json, stored_at) VALUES (:key, :body, :at)", key,
                body, storedAt);
}

DbStatus ResponseCacheTable::remove(SqliteDatabase& database, const QString& key) {
  DbResult<SqliteStatement> statement = database.prepare("DELETE FROM http_cache WHERE cache_key = :key");
  if (!statement) {
    return statement.error();
  }
  if (DbStatus bound = statement->bind(":key", key); !bound) {
    return bound;
  }
  // Only failure matters here: a DELETE answers no rows, so the value is false whether or not a
  // row matched.
  const DbResult<bool> done = statement->step();
  return done ? DbStatus() : done.error();
}

DbStatus ResponseCacheTable::clear(SqliteTransaction& transaction) {
  // The answers are the shop's customers and stock: the wipe zeroes the pages it frees,
  // which a replaced answer's write does not pay for.
  SqliteDatabase& database = transaction.database();
  // The setting belongs to the connection, not to the transaction, so it has to be put back by
  // hand below. If it cannot be switched on, nothing is deleted.
  if (DbStatus zeroing = database.exec("PRAGMA secure_delete = ON"); !zeroing) {
    return zeroing;
  }
  DbStatus cleared = database.exec("DELETE FROM http_cache");
  // Runs even when the DELETE failed, so that later writes do not keep the costlier setting. The
  // DELETE's own error is the one reported when both fail.
  if (DbStatus restored = database.exec("PRAGMA secure_delete = FAST"); cleared && !restored) {
    return restored;
  }
  return cleared;
}

DbStatus ResponseCacheTable::insert(SqliteDatabase& database, const char* sql, const QString& key,
                                    std::string_view body, qint64 storedAt) {
  DbResult<SqliteStatement> statement = database.prepare(sql);
  if (!statement) {
    return statement.error();
  }
  // All three binds run while the list is built; the loop then returns the first failure in that
  // order. The body is bound without a copy, which holds because the statement is finalised before
  // this call returns.
  for (const DbStatus& bound : {statement->bind(":key", key), statement->bindUtf8(":body", body),
                                statement->bind(":at", storedAt)}) {
    if (!bound) {
      return bound;
    }
  }
  const DbResult<bool> done = statement->step();
  return done ? DbStatus() : done.error();
}
