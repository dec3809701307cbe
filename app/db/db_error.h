#pragma once

#include <QString>

// Why a database call failed: SQLite's own message, or what this layer could not do.
struct DbError {
  QString message;
};
