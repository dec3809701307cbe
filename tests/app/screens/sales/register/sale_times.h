#pragma once

#include <QDate>
#include <QString>

// A local time of today as a sale's "date" holds it, `time` written as "hh:mm:ss".
inline QString todayAt(const char* time) {
  return QDate::currentDate().toString(Qt::ISODate) + QLatin1Char('T') + QLatin1String(time);
}
