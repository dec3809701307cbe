#pragma once

#include <optional>

#include <QDate>
#include <QString>

// The register's dates as text, the same in every language.
class RegisterDates {
 public:
  // "05 Mar 2025".
  static QString formatShortDate(const QDate& date);
  // "Jan" to "Dec"; a month below 1 is "Jan", above 12 "Dec".
  static QString monthName(int month);
  // A stored date-time as the local "dd/MM/yyyy hh:mm AM"; nothing or an empty text
  // gives "", a text that is no date comes back as it was.
  static QString formatDateForDisplay(const std::optional<QString>& value);
};
