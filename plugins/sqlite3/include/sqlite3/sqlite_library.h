#pragma once

#include <string>

namespace plugins {

// The SQLite library the program runs with, which may be newer than the one it was built against.
class SqliteLibrary {
 public:
  static constexpr const char* kInterfaceId = "zz.sqlite3.v1";

  virtual ~SqliteLibrary() = default;

  // Such as "3.40.1".
  virtual std::string version() const = 0;
  // False when the library was built without its mutexes and must be used from one thread only.
  virtual bool isThreadSafe() const = 0;
};

}  // namespace plugins
