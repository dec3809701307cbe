#pragma once

#include <QString>

#include "db/db_result.h"

// The database holds the shop's customers and takings, so its folder (0700) and file
// (0600) are this user's alone, like the settings file, whatever the umask. Made so
// before SQLite opens the file: SQLite gives the -wal and -shm files it creates the
// mode of the database file. Files an earlier run left readable are narrowed too.
DbStatus makeDatabaseFilePrivate(const QString& path);
