#pragma once

#include "sqlite3/sqlite_library.h"

namespace plugins {

// Answers from the SQLite library loaded into the process.
class LinkedSqliteLibrary final : public SqliteLibrary {
 public:
  std::string version() const override;
  bool isThreadSafe() const override;
};

}  // namespace plugins
