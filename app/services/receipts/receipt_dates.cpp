#include "services/receipts/receipt_dates.h"

#include <QLocale>

QDateTime ReceiptDates::asWritten(const QString& stored) {
  QString text = stored.trimmed();
  // Some writers put a blank where ISO 8601 has "T".
  if (text.size() > 10 && text.at(10) == u' ') {
    text[10] = u'T';
  }
  QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!moment.isValid()) {
    // A plain day, as repair jobs store them, starts at midnight.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    moment = day.isValid() ? day.startOfDay() : QDateTime();
  }
  return moment;
}

QDateTime ReceiptDates::read(const QString& stored) {
  const QDateTime moment = asWritten(stored);
  return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

QString ReceiptDates::display(const QString& stored) {
  if (stored.isEmpty()) {
    return {};
  }
  const QDateTime moment = read(stored);
  // The C locale keeps "AM" and "PM" whatever the user's language.
  return moment.isValid() ? QLocale::c().toString(moment, QStringLiteral("dd/MM/yyyy,\nhh:mm AP")) : stored;
}

bool ReceiptDates::isOverdue(const QString& displayed, const QDateTime& now) {
  const QDate day = QDate::fromString(displayed.section(u',', 0, 0).trimmed(), QStringLiteral("dd/MM/yyyy"));
  return day.isValid() && day.startOfDay() < now;
}

QString ReceiptDates::fileDay(const QString& stored, const QDate& today) {
  if (stored.isEmpty()) {
    return today.toString(Qt::ISODate);
  }
  const QDateTime moment = read(stored);
  return moment.isValid() ? moment.date().toString(Qt::ISODate) : stored;
}
