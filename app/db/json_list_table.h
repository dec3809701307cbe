#pragma once

#include <string>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "db/db_result.h"

class SqliteDatabase;
class SqliteTransaction;

// One ordered list of JSON entries kept as rows of the local database: the outbox or the
// dead letters. A row keeps an entry's text as it was written, an unreadable one too,
// and the entry's "id" for the lookups by id; ids are compared as JSON values, so the
// text "5" and the number 5 stay apart. Changes run inside the caller's transaction.
class JsonListTable {
 public:
  using Json = nlohmann::ordered_json;

  struct Row {
    qint64 seq = 0;
    QString text;
  };

  static JsonListTable outbox();
  static JsonListTable deadLetters();

  // The rows, oldest first.
  DbResult<std::vector<Row>> rows(SqliteDatabase& database) const;
  DbResult<qint64> count(SqliteDatabase& database) const;
  // Whether a row holds an entry with that id; never for a null id.
  DbResult<bool> holds(SqliteTransaction& transaction, const Json& id) const;
  // Whether a row at or before `lastSeq` holds exactly this text.
  DbResult<bool> holdsText(SqliteTransaction& transaction, const QString& text, qint64 lastSeq) const;
  // The newest row's seq; 0 for an empty list.
  DbResult<qint64> lastSeq(SqliteTransaction& transaction) const;

  // Appends the texts after the newest row, in their order.
  DbStatus append(SqliteTransaction& transaction, const QStringList& texts) const;
  DbStatus replace(SqliteTransaction& transaction, qint64 seq, const QString& text) const;
  DbStatus removeRow(SqliteTransaction& transaction, qint64 seq) const;
  // Removes every row of an entry with that id; answers how many went.
  DbResult<int> removeId(SqliteTransaction& transaction, const Json& id) const;

 private:
  explicit JsonListTable(const char* table) : table_(table) {}
  std::string sql(const char* pattern) const;

  const char* table_;
};
