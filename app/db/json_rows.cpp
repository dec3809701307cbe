/*
 * Turns the rows of a prepared query, its parameters already bound by the caller, into JSON
 * objects. The column names are read once and shared by all rows; each value is converted by the
 * type SQLite reports for it in that row. An error part-way drops the rows read so far.
 */
#include "db/json_rows.h"

#include <string>
#include <utility>

#include "db/sqlite_statement.h"

namespace {

using Json = JsonRows::Json;

Json columnValue(const SqliteStatement& query, int column) {
  switch (query.columnType(column)) {
    case SqliteStatement::ColumnType::Integer:
      return query.columnInt(column);
    case SqliteStatement::ColumnType::Real:
      return query.columnReal(column);
    case SqliteStatement::ColumnType::Null:
      return nullptr;
    default:
      return std::string(query.columnUtf8(column));
  }
}

}  // namespace

DbResult<std::vector<Json>> JsonRows::read(SqliteStatement& query) {
  const int columns = query.columnCount();
  std::vector<std::string> names;
  names.reserve(std::size_t(columns));
  for (int column = 0; column < columns; ++column) {
    names.push_back(query.columnName(column).toStdString());
  }
  std::vector<Json> rows;
  for (;;) {
    const DbResult<bool> next = query.step();
    if (!next) {
      return next.error();
    }
    if (!next.value()) {
      return rows;
    }
    // A shift's summary reads thousands of rows: the members go in by position, as the
    // names are distinct, without the object's search for each one.
    Json row = Json::object();
    // The ordered object type derives from this vector, which the cast relies on. Two columns of
    // one name would both go in and a lookup would find the first, so a join needs aliases.
    auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(row.get_ref<Json::object_t&>());
    members.reserve(std::size_t(columns));
    for (int column = 0; column < columns; ++column) {
      members.emplace_back(names[std::size_t(column)], columnValue(query, column));
    }
    rows.push_back(std::move(row));
  }
}
