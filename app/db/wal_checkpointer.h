#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include <QString>
#include <QtGlobal>

#include "db/db_result.h"

struct sqlite3;
class SqliteDatabase;

// Copies a database file's write-ahead log back into the file on a thread of its own,
// through a connection of its own, so that a commit on the UI thread never waits for
// it. SQLite would otherwise checkpoint at the end of the commit that fills the log
// past its threshold: storing a 6 MB cached answer waited for its pages to be copied
// into the file and synced.
class WalCheckpointer {
 public:
  // The log size past which a commit asks for a checkpoint: SQLite's own automatic
  // threshold, 1000 pages, at its default page size.
  static constexpr qint64 kLogBytes = 1000 * 4096;

  explicit WalCheckpointer(QString path);
  // Waits for a checkpoint under way to end.
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Has `database`'s commits ask this checkpointer, in place of checkpointing
  // themselves; the checkpointer must outlive the connection's last commit.
  DbStatus watch(SqliteDatabase& database);

 private:
  static int onCommit(void* checkpointer, sqlite3* connection, const char* schema, int pages);
  void request();
  void run();
  // Opens the checkpointer's own connection into `database`; logs why when it cannot.
  void connect(std::optional<SqliteDatabase>& database) const;
  static void checkpoint(SqliteDatabase& database);

  QString path_;
  // kLogBytes in the watched file's pages, which is how the commits count the log.
  int logPages_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
