/*
 * Caches parsed date-times by their exact text, while values that are not strings go straight to
 * the reader.
 */
#include "services/stock/date_time_memo.h"

#include <nlohmann/json.hpp>

#include "services/stock/stock_readers.h"

std::optional<QDateTime> DateTimeMemo::dateTime(const nlohmann::ordered_json& value) {
  if (!value.is_string()) {
    return StockReaders::dateTime(value);
  }
  const QString text = QString::fromStdString(value.get_ref<const std::string&>());
  auto found = read_.constFind(text);
  if (found == read_.constEnd()) {
    // A text that yields no date is stored too, so it is not parsed again.
    found = read_.insert(text, StockReaders::dateTime(value));
  }
  return *found;
}
