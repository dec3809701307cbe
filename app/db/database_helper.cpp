#include "db/database_helper.h"

#include <string>
#include <utility>

#include <QDir>
#include <QtDebug>

#include <sqlite3.h>

#include "db/local_schema.h"
#include "db/private_database_file.h"
#include "platform/app_folders.h"

DatabaseHelper& DatabaseHelper::instance() {
  static DatabaseHelper helper(defaultPath());
  return helper;
}

DatabaseHelper::DatabaseHelper(QString path) : path_(std::move(path)) {}

DbResult<SqliteDatabase*> DatabaseHelper::database() {
  if (!opening_) {
    opening_.emplace(open());
  }
  DbResult<SqliteDatabase>& opening = *opening_;
  if (!opening) {
    return opening.error();
  }
  return &opening.value();
}

bool DatabaseHelper::init() {
  const DbResult<SqliteDatabase*> opened = database();
  if (opened) {
    return true;
  }
  qWarning("[POS_DB] SQLite could not be opened: %s", qUtf8Printable(opened.error().message));
  opening_.reset();
  return false;
}

DbStatus DatabaseHelper::migrate(SqliteDatabase& database) {
  DbResult<SqliteStatement> query = database.prepare("PRAGMA user_version");
  if (!query) {
    return query.error();
  }
  const DbResult<bool> row = query->step();
  if (!row) {
    return row.error();
  }
  const qint64 stored = row.value() ? query->columnInt(0) : 0;
  if (stored > LocalSchema::kVersion) {
    qWarning("[POS_DB] schema v%lld is newer than this build (v%d); continuing.", stored, LocalSchema::kVersion);
    return {};
  }
  for (int version = int(stored) + 1; version <= LocalSchema::kVersion; ++version) {
    DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(database);
    if (!transaction) {
      return transaction.error();
    }
    for (const char* statement : LocalSchema::migration(version)) {
      if (DbStatus done = database.exec(statement); !done) {
        return done;
      }
    }
    if (DbStatus done = database.exec("PRAGMA user_version = " + std::to_string(version)); !done) {
      return done;
    }
    if (DbStatus committed = transaction->commit(); !committed) {
      return committed;
    }
  }
  return ensureIndexes(database);
}

DbStatus DatabaseHelper::ensureIndexes(SqliteDatabase& database) {
  for (const char* statement : LocalSchema::indexesEnsuredAtOpen()) {
    if (DbStatus done = database.exec(statement); !done) {
      return done;
    }
  }
  return {};
}

QString DatabaseHelper::terminalSeqKey(const QString& shopId) {
  return QStringLiteral("terminal_seq:") + shopId;
}

QString DatabaseHelper::lastZSeqKey(const QString& shopId) {
  return QStringLiteral("last_z_seq:") + shopId;
}

DbResult<std::optional<QString>> DatabaseHelper::getMeta(const QString& key, SqliteTransaction& transaction) {
  return transaction.database().textFor("SELECT value FROM local_meta WHERE key = :key LIMIT 1", key);
}

DbStatus DatabaseHelper::setMeta(const QString& key, const QString& value, SqliteTransaction& transaction) {
  DbResult<SqliteStatement> insert =
      transaction.database().prepare("INSERT OR REPLACE INTO local_meta (key, value) VALUES (:key, :value)");
  if (!insert) {
    return insert.error();
  }
  for (const DbStatus& bound : {insert->bind(":key", key), insert->bind(":value", value)}) {
    if (!bound) {
      return bound;
    }
  }
  const DbResult<bool> done = insert->step();
  return done ? DbStatus() : done.error();
}

DbResult<qint64> DatabaseHelper::nextTerminalSeq(SqliteTransaction& transaction, const QString& shopId) {
  return takeNext(terminalSeqKey(shopId), transaction);
}

DbResult<qint64> DatabaseHelper::nextZSeq(SqliteTransaction& transaction, const QString& shopId) {
  return takeNext(lastZSeqKey(shopId), transaction);
}

DbResult<qint64> DatabaseHelper::takeNext(const QString& key, SqliteTransaction& transaction) {
  const DbResult<qint64> last = readCounter(key, transaction);
  if (!last) {
    return last;
  }
  if (last.value() >= kMostCounter) {
    return DbError{QStringLiteral("the counter %1 has reached its last number").arg(key)};
  }
  const qint64 next = last.value() + 1;
  const DbStatus stored = setMeta(key, QString::number(next), transaction);
  return stored ? DbResult<qint64>(next) : stored.error();
}

DbStatus DatabaseHelper::raiseCounters(const QString& shopId, std::optional<qint64> lastTerminalSeq,
                                       std::optional<qint64> lastZSeq) {
  const DbResult<SqliteDatabase*> opened = database();
  if (!opened) {
    return opened.error();
  }
  DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*opened.value());
  if (!transaction) {
    return transaction.error();
  }
  const std::pair<QString, std::optional<qint64>> figures[] = {{terminalSeqKey(shopId), lastTerminalSeq},
                                                               {lastZSeqKey(shopId), lastZSeq}};
  for (const auto& [key, figure] : figures) {
    if (!figure) {
      continue;
    }
    if (DbStatus raised = raiseCounter(key, *figure, transaction.value()); !raised) {
      return raised;
    }
  }
  return transaction->commit();
}

QString DatabaseHelper::defaultPath() {
  return QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(kFileName));
}

DbResult<SqliteDatabase> DatabaseHelper::open() {
  const bool inMemory = path_ == QLatin1String(":memory:");
  if (!inMemory) {
    if (DbStatus kept = makeDatabaseFilePrivate(path_); !kept) {
      return kept.error();
    }
  }
  // Only the UI thread uses this connection (the checkpointer has its own), so SQLite need
  // not lock it around every call: reading a shift's thousands of values spent a third of
  // its time in those locks.
  DbResult<SqliteDatabase> opened =
      SqliteDatabase::open(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
  if (!opened) {
    return opened;
  }
  if (DbStatus configured = configure(opened.value(), inMemory); !configured) {
    return configured.error();
  }
  if (DbStatus migrated = migrate(opened.value()); !migrated) {
    return migrated.error();
  }
  if (!inMemory) {
    if (!checkpointer_) {
      checkpointer_.emplace(path_);
    }
    if (DbStatus watched = checkpointer_->watch(opened.value()); !watched) {
      return watched.error();
    }
  }
  return opened;
}

DbStatus DatabaseHelper::configure(SqliteDatabase& database, bool inMemory) {
  // A database in memory has no journal file to put into write-ahead mode. Debian's SQLite
  // zeroes every freed page by default: replacing a 6 MB cached answer wrote its old pages
  // once more. The page cache (16 MB) holds a large answer whole, so that writing or
  // reading one neither spills pages half-way nor reads them twice.
  // Pages of 16 KB in place of 4 KB halve the store of a 6 MB answer (a quarter of the
  // log frames to write, a quarter of the free pages to search), and a small row's write
  // costs the same. The size takes only while the file is still empty, before write-ahead
  // mode: a database made by an earlier version keeps its pages.
  const std::pair<const char*, bool> pragmas[] = {
      {"PRAGMA page_size = 16384", true},
      {"PRAGMA foreign_keys = ON", true},
      {"PRAGMA busy_timeout = 5000", true},
      {"PRAGMA journal_mode = WAL", !inMemory},
      {"PRAGMA synchronous = NORMAL", true},
      {"PRAGMA secure_delete = FAST", true},
      {"PRAGMA cache_size = -16384", true},
  };
  for (const auto& [pragma, wanted] : pragmas) {
    if (!wanted) {
      continue;
    }
    if (DbStatus done = database.exec(pragma); !done) {
      return done;
    }
  }
  return {};
}

DbResult<qint64> DatabaseHelper::readCounter(const QString& key, SqliteTransaction& transaction) {
  const DbResult<std::optional<QString>> stored = getMeta(key, transaction);
  if (!stored) {
    return stored.error();
  }
  bool isNumber = false;
  const qint64 number = stored.value().value_or(QString()).toLongLong(&isNumber);
  return isNumber ? number : 0;
}

DbStatus DatabaseHelper::raiseCounter(const QString& key, qint64 figure, SqliteTransaction& transaction) {
  const DbResult<qint64> stored = readCounter(key, transaction);
  if (!stored) {
    return stored.error();
  }
  if (stored.value() >= figure || figure > kMostCounter) {
    return {};
  }
  return setMeta(key, QString::number(figure), transaction);
}
