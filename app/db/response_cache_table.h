#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QtGlobal>

#include "db/db_result.h"

class SqliteDatabase;
class SqliteTransaction;

// The REST client's last answer to each GET, by its cache key (the URL and the query
// parameters), as rows of the local database: storing an answer writes its row only.
class ResponseCacheTable {
 public:
  // The stored answer's JSON text; nothing when the key has none.
  static DbResult<std::optional<std::string>> find(SqliteDatabase& database, const QString& key);
  // Stores the answer (UTF-8 JSON text) in place of the key's older one; `storedAt` in
  // ms since the epoch.
  static DbStatus store(SqliteDatabase& database, const QString& key, std::string_view body, qint64 storedAt);
  // Stores the answer unless the key has one already, which is then the newer.
  static DbStatus keepUnlessPresent(SqliteTransaction& transaction, const QString& key, std::string_view body,
                                    qint64 storedAt);
  // The key's answer goes; a key without one is no error.
  static DbStatus remove(SqliteDatabase& database, const QString& key);
  static DbStatus clear(SqliteTransaction& transaction);

 private:
  static DbStatus insert(SqliteDatabase& database, const char* sql, const QString& key, std::string_view body,
                         qint64 storedAt);
};
