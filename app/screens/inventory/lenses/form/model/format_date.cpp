/*
 * Formats a date with digits only, independent of the user's locale.
 */
#include "screens/inventory/lenses/form/model/format_date.h"

QString formatDate(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.year());
}
