#pragma once

#include <optional>

#include <QDateTime>
#include <QHash>
#include <QString>

#include <nlohmann/json_fwd.hpp>

// The date-time values of one answer, each text read once: the rows of a report share
// the times of the sales they were sold in, and making a local time is the dearest step
// of reading a row.
class DateTimeMemo {
 public:
  // As StockReaders::dateTime.
  std::optional<QDateTime> dateTime(const nlohmann::ordered_json& value);

 private:
  QHash<QString, std::optional<QDateTime>> read_;
};
