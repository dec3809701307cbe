/*
 * Asks the linked SQLite through its functions, not through its header's version constants.
 */
#include "linked_sqlite_library.h"

#include <sqlite3.h>

namespace plugins {

std::string LinkedSqliteLibrary::version() const {
  return sqlite3_libversion();
}

bool LinkedSqliteLibrary::isThreadSafe() const {
  return sqlite3_threadsafe() != 0;
}

}  // namespace plugins
