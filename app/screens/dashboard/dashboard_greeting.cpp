/*
 * Picks the greeting's text key by the hour and writes the date, in English when the language
 * gives no text.
 */
#include "screens/dashboard/dashboard_greeting.h"

#include <QLocale>

const char* DashboardGreeting::key(QTime localTime) {
  if (localTime.hour() < 12) {
    return "dash_good_morning";
  }
  return localTime.hour() < 17 ? "dash_good_afternoon" : "dash_good_evening";
}

QString DashboardGreeting::date(QDate day, const QString& languageCode) {
  static const QString pattern = QStringLiteral("dddd, d MMMM yyyy");
  const QLocale locale(languageCode);
  // QLocale falls back to the C locale for a code it doesn't know; that case is sent to the
  // English text below.
  const QString text = locale.language() == QLocale::C ? QString() : locale.toString(day, pattern);
  return text.isEmpty() ? QLocale(QLocale::English).toString(day, pattern) : text;
}
