#pragma once

#include <optional>

#include <QDate>
#include <QLocale>
#include <QString>

// The rules of the repair form that hold without any widget: its dates, its balance and
// how a typed amount is read and sent.
class RepairFormRules {
 public:
  // A date as the form keeps it, "dd/MM/yyyy": "yyyy-MM-dd" and "dd-MM-yyyy" are turned
  // round, "dd/MM/yyyy" is kept, anything else (or a day that does not exist) is `today`.
  static QString normalizeDate(const QString& text, const QDate& today);
  static QString formDate(const QDate& date);
  // The calendar day of an ISO-8601 date or date-time as written: a moment with "Z" or
  // an offset gives its day in UTC, whatever this machine's time zone. Nothing for a
  // text that does not read.
  static std::optional<QDate> isoDay(const QString& text);

  // Total minus advance to the minor unit, as the amount fields show amounts; a text that
  // is no amount (TypedMoney) counts as 0. Negative when the advance is above the total.
  static QString balance(const QString& total, const QString& advance, const QLocale& locale);

  // A typed amount in plain form ("1.500,50" in a comma-decimal language gives
  // "1500.50"): the empty text for an empty field, nothing for a text that is no amount
  // (TypedMoney) or is below 0.
  static std::optional<QString> plainAmount(const QString& typed, const QLocale& locale);
};
