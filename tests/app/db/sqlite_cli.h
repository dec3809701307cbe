#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// The sqlite3 command-line tool, to see a database file as other programs see it.
class SqliteCli {
 public:
  // What the tool prints for `sql` run on the file, its error messages included, trimmed.
  static QString run(const QString& file, const QString& sql);
  // The rows of a query as its JSON output mode gives them; an empty array for no rows.
  static nlohmann::ordered_json rows(const QString& file, const QString& sql);
};
