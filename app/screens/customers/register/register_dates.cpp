/*
 * Turns dates into fixed English text without asking the application's language: month names come
 * from a table kept here, and the date-time form is written with the C locale after a move to
 * local time.
 */
#include "screens/customers/register/register_dates.h"

#include <algorithm>
#include <array>

#include <QDateTime>
#include <QLocale>

#include "screens/inventory/models/iso_date_time.h"

QString RegisterDates::monthName(int month) {
  static const std::array<const char*, 12> kNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The clamp keeps the index within 0 to 11: month 0, which an invalid QDate reports, gives
  // "Jan", and 13 gives "Dec".
  return QLatin1String(kNames[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)]);
}

QString RegisterDates::formatShortDate(const QDate& date) {
  return QStringLiteral("%1 %2 %3")
      .arg(date.day(), 2, 10, QLatin1Char('0'))
      .arg(monthName(date.month()))
      .arg(date.year());
}

QString RegisterDates::formatDateForDisplay(const std::optional<QString>& value) {
  if (!value || value->isEmpty()) {
    return {};
  }
  const std::optional<QDateTime> moment = IsoDateTime::parse(*value);
  if (!moment) {
    return *value;
  }
  // English day periods whatever the language: the register's dates read the same everywhere.
  return QLocale::c().toString(moment->toLocalTime(), QStringLiteral("dd/MM/yyyy hh:mm AP"));
}
