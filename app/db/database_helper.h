#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "db/db_result.h"
#include "db/sqlite_database.h"
#include "db/sqlite_transaction.h"
#include "db/wal_checkpointer.h"

// The one local SQLite database of the program: where its file lives, how a connection is
// set up, the schema's migrations, and the per-shop counters kept in `local_meta`.
// Calls run synchronously on the calling thread (the UI thread); they are short. The
// write-ahead log goes back into the file on a thread of its own (WalCheckpointer).
class DatabaseHelper {
 public:
  static constexpr const char* kFileName = "zelvano_pos.db";

  // The helper of the file in the application-support folder, created on first use.
  static DatabaseHelper& instance();

  // A helper of the file at `path` (":memory:" for a database that lives in memory only).
  explicit DatabaseHelper(QString path);
  DatabaseHelper(const DatabaseHelper&) = delete;
  DatabaseHelper& operator=(const DatabaseHelper&) = delete;

  // The open database. The first use opens it; later uses get the same connection, or the
  // same failure until init() clears it.
  DbResult<SqliteDatabase*> database();
  // Opens the database at start: true when it is open; false after logging the failure,
  // which is then forgotten so that the next use of database() opens again.
  bool init();

  // Brings an open database to the schema version of this build; a newer file is left as it is.
  static DbStatus migrate(SqliteDatabase& database);

  // The largest number a counter reaches, as the backend bounds it: every JSON reader holds
  // it exactly. Past it a counter gives no next number and takes no higher figure.
  static constexpr qint64 kMostCounter = 9'007'199'254'740'991;

  // The `local_meta` keys of a shop's counters.
  static QString terminalSeqKey(const QString& shopId);
  static QString lastZSeqKey(const QString& shopId);

  // These run inside the caller's transaction, so that a counter and the row that uses it
  // are stored together. getMeta answers nullopt for a key with no row.
  static DbResult<std::optional<QString>> getMeta(const QString& key, SqliteTransaction& transaction);
  static DbStatus setMeta(const QString& key, const QString& value, SqliteTransaction& transaction);
  // The shop's next terminal sequence number, stored as the counter's new value; a
  // failure once the counter is at kMostCounter.
  static DbResult<qint64> nextTerminalSeq(SqliteTransaction& transaction, const QString& shopId);
  // The shop's next Z number, stored as the counter's new value.
  static DbResult<qint64> nextZSeq(SqliteTransaction& transaction, const QString& shopId);

  // Raises the shop's counters to the given figures (each optional) in a transaction of
  // its own; a counter already at or above its figure, or a figure above kMostCounter,
  // leaves the counter as it is.
  DbStatus raiseCounters(const QString& shopId, std::optional<qint64> lastTerminalSeq,
                         std::optional<qint64> lastZSeq);

 private:
  static QString defaultPath();
  DbResult<SqliteDatabase> open();
  static DbStatus configure(SqliteDatabase& database, bool inMemory);
  // A counter's stored number; an absent or unreadable one counts as 0.
  static DbResult<qint64> readCounter(const QString& key, SqliteTransaction& transaction);
  static DbStatus raiseCounter(const QString& key, qint64 figure, SqliteTransaction& transaction);
  static DbStatus ensureIndexes(SqliteDatabase& database);
  static DbResult<qint64> takeNext(const QString& key, SqliteTransaction& transaction);

  QString path_;
  // Declared before the connection, so that it outlives the connection's commits.
  std::optional<WalCheckpointer> checkpointer_;
  std::optional<DbResult<SqliteDatabase>> opening_;
};
