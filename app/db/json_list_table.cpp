/*
 * Keeps an ordered list of JSON entries in one of two tables of the same shape, the table's name
 * being put into each statement's text. Writing an entry derives its id column from the text
 * itself, and the lookups by id turn the id they are given into the same JSON form, so the two
 * sides compare as plain text. Changes run on the connection of the caller's transaction and are
 * not committed here. A failed prepare, bind or step ends the call with its error.
 */
#include "db/json_list_table.h"

#include <optional>

#include <sqlite3.h>

#include "db/sqlite_database.h"
#include "db/sqlite_statement.h"
#include "db/sqlite_transaction.h"

namespace {

using Json = JsonListTable::Json;

// The whole number in the first column of the only row `sql` answers.
DbResult<qint64> wholeNumber(SqliteDatabase& database, const std::string& sql) {
  // The step's answer is not checked for a row: both callers select an aggregate without GROUP BY,
  // which gives one row even for an empty table.
  DbResult<SqliteStatement> query = database.prepare(sql);
  if (!query) {
    return query.error();
  }
  const DbResult<bool> row = query->step();
  if (!row) {
    return row.error();
  }
  return query->columnInt(0);
}

// The "id" member of an entry as JSON text; nothing when it is absent or null.
std::optional<QString> idText(const Json& id) {
  if (id.is_null() || id.is_discarded()) {
    return std::nullopt;
  }
  // Strings keep their quotes in the dump, so the number 5 gives 5 and the text "5" gives "5" with
  // its quotes. Invalid UTF-8 is replaced, since the default handler would throw.
  return QString::fromStdString(id.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<QString> idTextOf(const QString& entryText) {
  // With exceptions off, text that cannot be parsed comes back as a discarded value. That is no
  // object, so the entry is stored without an id instead of being refused.
  const Json entry = Json::parse(entryText.toStdString(), nullptr, false);
  if (!entry.is_object()) {
    return std::nullopt;
  }
  const auto id = entry.find("id");
  return id == entry.end() ? std::nullopt : idText(*id);
}

DbStatus bindId(SqliteStatement& statement, const std::optional<QString>& id) {
  return id ? statement.bind(":id", *id) : statement.bindNull(":id");
}

// Runs a statement that answers no rows.
DbStatus run(SqliteStatement& statement) {
  const DbResult<bool> done = statement.step();
  return done ? DbStatus() : done.error();
}

}  // namespace

JsonListTable JsonListTable::outbox() {
  return JsonListTable("outbox_entries");
}

JsonListTable JsonListTable::deadLetters() {
  return JsonListTable("dead_letters");
}

// Replaces the first $table only, so a pattern must name the table exactly once; without it,
// replace() would throw. A table name cannot be a bound parameter in SQL.
std::string JsonListTable::sql(const char* pattern) const {
  std::string text(pattern);
  const std::string placeholder = "$table";
  text.replace(text.find(placeholder), placeholder.size(), table_);
  return text;
}

DbResult<std::vector<JsonListTable::Row>> JsonListTable::rows(SqliteDatabase& database) const {
  DbResult<SqliteStatement> query = database.prepare(sql("SELECT seq, entry_json FROM $table ORDER BY seq"));
  if (!query) {
    return query.error();
  }
  std::vector<Row> rows;
  for (;;) {
    const DbResult<bool> row = query->step();
    if (!row) {
      return row.error();
    }
    if (!row.value()) {
      return rows;
    }
    rows.push_back({query->columnInt(0), query->columnText(1)});
  }
}

DbResult<qint64> JsonListTable::count(SqliteDatabase& database) const {
  return wholeNumber(database, sql("SELECT COUNT(*) FROM $table"));
}

// Rows without an id hold NULL, which "=" never matches, so a null id is answered without a query.
DbResult<bool> JsonListTable::holds(SqliteTransaction& transaction, const Json& id) const {
  const std::optional<QString> text = idText(id);
  if (!text) {
    return false;
  }
  DbResult<SqliteStatement> query =
      transaction.database().prepare(sql("SELECT 1 FROM $table WHERE entry_id = :id LIMIT 1"));
  if (!query) {
    return query.error();
  }
  if (DbStatus bound = query->bind(":id", *text); !bound) {
    return bound.error();
  }
  return query->step();
}

// IS, unlike "=", also matches NULL with NULL, so an entry without an id is found too. The id
// narrows the search through its index before the whole texts are compared.
DbResult<bool> JsonListTable::holdsText(SqliteTransaction& transaction, const QString& text, qint64 lastSeq) const {
  DbResult<SqliteStatement> query = transaction.database().prepare(
      sql("SELECT 1 FROM $table WHERE entry_id IS :id AND entry_json = :text AND seq <= :last LIMIT 1"));
  if (!query) {
    return query.error();
  }
  for (const DbStatus& bound : {bindId(query.value(), idTextOf(text)), query->bind(":text", text),
                                query->bind(":last", lastSeq)}) {
    if (!bound) {
      return bound.error();
    }
  }
  return query->step();
}

DbResult<qint64> JsonListTable::lastSeq(SqliteTransaction& transaction) const {
  return wholeNumber(transaction.database(), sql("SELECT COALESCE(MAX(seq), 0) FROM $table"));
}

DbStatus JsonListTable::append(SqliteTransaction& transaction, const QStringList& texts) const {
  DbResult<SqliteStatement> insert =
      transaction.database().prepare(sql("INSERT INTO $table (entry_id, entry_json) VALUES (:id, :text)"));
  if (!insert) {
    return insert.error();
  }
  for (const QString& text : texts) {
    // SQLite refuses to bind to a statement that has been stepped and not reset, so each round
    // resets before it binds.
    insert->reset();
    for (const DbStatus& bound : {bindId(insert.value(), idTextOf(text)), insert->bind(":text", text)}) {
      if (!bound) {
        return bound;
      }
    }
    // A failure here leaves the texts already inserted in the transaction; the caller has to roll
    // back to be rid of them.
    if (DbStatus done = run(insert.value()); !done) {
      return done;
    }
  }
  return {};
}

// The id is derived anew from the text, so lookups follow the new entry while the row keeps its
// place. A seq that no row has changes nothing and still counts as success.
DbStatus JsonListTable::replace(SqliteTransaction& transaction, qint64 seq, const QString& text) const {
  DbResult<SqliteStatement> update =
      transaction.database().prepare(sql("UPDATE $table SET entry_id = :id, entry_json = :text WHERE seq = :seq"));
  if (!update) {
    return update.error();
  }
  for (const DbStatus& bound : {bindId(update.value(), idTextOf(text)), update->bind(":text", text),
                                update->bind(":seq", seq)}) {
    if (!bound) {
      return bound;
    }
  }
  return run(update.value());
}

DbStatus JsonListTable::removeRow(SqliteTransaction& transaction, qint64 seq) const {
  DbResult<SqliteStatement> removal = transaction.database().prepare(sql("DELETE FROM $table WHERE seq = :seq"));
  if (!removal) {
    return removal.error();
  }
  if (DbStatus bound = removal->bind(":seq", seq); !bound) {
    return bound;
  }
  return run(removal.value());
}

DbResult<int> JsonListTable::removeId(SqliteTransaction& transaction, const Json& id) const {
  const std::optional<QString> text = idText(id);
  if (!text) {
    return 0;
  }
  DbResult<SqliteStatement> removal = transaction.database().prepare(sql("DELETE FROM $table WHERE entry_id = :id"));
  if (!removal) {
    return removal.error();
  }
  if (DbStatus bound = removal->bind(":id", *text); !bound) {
    return bound.error();
  }
  if (DbStatus done = run(removal.value()); !done) {
    return done.error();
  }
  // SQLite reports the count of the connection's latest finished change, so it must be read before
  // another statement writes.
  return sqlite3_changes(transaction.database().handle());
}
