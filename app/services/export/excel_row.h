#pragma once

#include <utility>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

// A value of an exported record: a JSON value as the records hold them, or a date-time.
using ExcelValue = std::variant<nlohmann::ordered_json, QDateTime>;

// One exported record: its keys and values in its own order. Records need not share
// their keys.
class ExcelRow {
 public:
  ExcelRow() = default;
  // The members of a JSON object, in its order; anything else gives a row without keys.
  ExcelRow(const nlohmann::ordered_json& record);  // NOLINT(google-explicit-constructor): a record is a row

  // Sets `key`, keeping its place when the row has it already.
  ExcelRow& set(const QString& key, ExcelValue value);
  // Adds `key` at the end, for a key the row cannot have yet; cheaper than set() for
  // rows built column by column.
  ExcelRow& append(const QString& key, ExcelValue value);
  void reserve(std::size_t cells) { cells_.reserve(cells); }

  const std::vector<std::pair<QString, ExcelValue>>& cells() const { return cells_; }

 private:
  std::vector<std::pair<QString, ExcelValue>> cells_;
};
