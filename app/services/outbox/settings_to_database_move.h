#pragma once

#include "db/db_result.h"

class SettingsStore;
class SqliteDatabase;

// Moves the outbox, the dead letters and the cached answers that earlier builds kept in
// the settings file into the local database, and out of the file.
//
// The rows go in with one transaction, then the file drops the lists in one write. A
// crash between the two leaves them in both: the next move finds each text among the
// rows that were there before it and drops it from the file without adding it again,
// and keeps a cached answer the database has (it is the newer). So a crash at any point
// neither loses nor doubles an entry, and the order stays.
class SettingsToDatabaseMove {
 public:
  // Whether the settings still hold any of them.
  static bool pending(const SettingsStore& store);
  // Moves them when there are any; a failure leaves them where they were.
  static DbStatus run(SettingsStore& store, SqliteDatabase& database);
  // The program's database, with what the program's settings still held moved in: every
  // use of the outbox, the dead letters and the cache starts here.
  static DbResult<SqliteDatabase*> database();
};
