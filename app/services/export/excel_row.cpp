/*
 * Builds a record as an ordered list of keys and values, from a JSON object or key by key.
 */
#include "services/export/excel_row.h"

#include <algorithm>

ExcelRow::ExcelRow(const nlohmann::ordered_json& record) {
  if (!record.is_object()) {
    return;
  }
  cells_.reserve(record.size());
  for (const auto& [key, value] : record.items()) {
    cells_.emplace_back(QString::fromStdString(key), value);
  }
}

ExcelRow& ExcelRow::set(const QString& key, ExcelValue value) {
  // A linear search, since the list keeps insertion order and has no index.
  const auto found = std::find_if(cells_.begin(), cells_.end(), [&key](const auto& cell) { return cell.first == key; });
  if (found != cells_.end()) {
    found->second = std::move(value);
  } else {
    cells_.emplace_back(key, std::move(value));
  }
  return *this;
}

// Does not look for the key: a repeated one would stand in the row twice.
ExcelRow& ExcelRow::append(const QString& key, ExcelValue value) {
  cells_.emplace_back(key, std::move(value));
  return *this;
}
