#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// How a receipt shows a stored date, and when a due date counts as overdue.
class ReceiptDates {
 public:
  // "dd/MM/yyyy,\nhh:mm AM" in local time (a stored zone converted, none taken as
  // local); empty for empty; a text that is not a date as it stands.
  static QString display(const QString& stored);
  // Whether the day a displayed date starts with (the part before ",") has begun by
  // `now`; a text that is not such a date is never overdue.
  static bool isOverdue(const QString& displayed, const QDateTime& now);
  // The stored date's local day as "yyyy-MM-dd" for a file name: `today` when there is
  // no date, the text as it stands when it is not one.
  static QString fileDay(const QString& stored, const QDate& today);
  // An ISO 8601 date and time (a blank for "T" allowed) or a plain day, at midnight, in
  // the zone it was written in; invalid for anything else.
  static QDateTime asWritten(const QString& stored);

 private:
  static QDateTime read(const QString& stored);
};
