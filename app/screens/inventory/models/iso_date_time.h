#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/inventory/models/record_read.h"

// ISO-8601 dates and times as the backend and older clients wrote them.
class IsoDateTime {
 public:
  // A date ("2024-03-05"), or a date and a time joined by "T" or a blank, with optional
  // minutes, seconds and fraction and an optional "Z" or offset; the basic form without
  // dashes and colons too. A time with a zone is answered in UTC, one without in local
  // time. Nothing for any other text and for a day or time that does not exist.
  static std::optional<QDateTime> parse(const QString& text);

  // The date-time member `key` of a row: an absent, empty or unreadable text gives the
  // current local time; a value that is not text at all fails the reading.
  static RecordRead<QDateTime> readField(const nlohmann::ordered_json& row, const char* key);

  // "2024-03-05T10:20:00.000" for a local time; any other time as the same instant in
  // UTC, followed by "Z".
  static QString write(const QDateTime& moment);
};
