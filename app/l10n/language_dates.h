#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Dates as a page in the user's language shows them: month and day names (and the
// morning and afternoon marks) in that language, with the Western digits the program
// writes every other number in, so that a date beside an amount uses the same digits.
// `pattern` is Qt's ("d MMM yyyy").
class LanguageDates {
 public:
  static QString text(const QDate& date, const QString& pattern);
  static QString text(const QDateTime& moment, const QString& pattern);

 private:
  static QString westernDigits(QString text);
};
