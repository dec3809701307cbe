#include "db/wal_checkpointer.h"

#include <optional>
#include <utility>

#include <QtDebug>

#include <sqlite3.h>

#include "db/sqlite_database.h"

WalCheckpointer::WalCheckpointer(QString path) : path_(std::move(path)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

DbStatus WalCheckpointer::watch(SqliteDatabase& database) {
  DbResult<SqliteStatement> query = database.prepare("PRAGMA page_size");
  const DbResult<bool> row = query ? query->step() : DbResult<bool>(query.error());
  if (!row) {
    return row.error();
  }
  logPages_ = static_cast<int>(kLogBytes / query->columnInt(0));
  // Replaces the automatic checkpoint, which is a commit hook of its own.
  sqlite3_wal_hook(database.handle(), &WalCheckpointer::onCommit, this);
  return {};
}

int WalCheckpointer::onCommit(void* checkpointer, sqlite3* /*connection*/, const char* /*schema*/, int pages) {
  auto* self = static_cast<WalCheckpointer*>(checkpointer);
  if (pages >= self->logPages_) {
    self->request();
  }
  return SQLITE_OK;
}

void WalCheckpointer::request() {
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_one();
}

void WalCheckpointer::run() {
  std::optional<SqliteDatabase> database;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) {
      return;
    }
    requested_ = false;
    lock.unlock();
    if (!database) {
      connect(database);
    }
    if (database) {
      checkpoint(*database);
    }
    lock.lock();
  }
}

void WalCheckpointer::connect(std::optional<SqliteDatabase>& database) const {
  DbResult<SqliteDatabase> opened = SqliteDatabase::open(path_, SQLITE_OPEN_READWRITE);
  // A connection finds the log at its first read; till then it has nothing to checkpoint.
  const DbStatus read = opened ? opened->exec("PRAGMA schema_version") : DbStatus(opened.error());
  if (!read) {
    qWarning("[POS_DB] The log checkpoint could not open the database: %s", qUtf8Printable(read.error().message));
    return;
  }
  database.emplace(std::move(opened.value()));
}

void WalCheckpointer::checkpoint(SqliteDatabase& database) {
  // Passive: it copies what no reader still needs and never holds up a writer; what is
  // left is copied at the next request. Busy only while another checkpoint runs.
  const int code = sqlite3_wal_checkpoint_v2(database.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (code != SQLITE_OK && code != SQLITE_BUSY) {
    qWarning("[POS_DB] The log checkpoint failed: %s", sqlite3_errmsg(database.handle()));
  }
}
