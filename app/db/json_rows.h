#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "db/db_result.h"

class SqliteStatement;

// A query's rows as JSON objects of column name to value, in the query's column order:
// INTEGER as numbers, REAL as doubles, NULL as null and anything else as text.
class JsonRows {
 public:
  using Json = nlohmann::ordered_json;

  // Steps `query` to its end.
  static DbResult<std::vector<Json>> read(SqliteStatement& query);
};
