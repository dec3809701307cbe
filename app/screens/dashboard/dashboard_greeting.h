#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The dashboard's greeting and date line.
class DashboardGreeting {
 public:
  // "dash_good_morning" before 12, "dash_good_afternoon" from 12 to 16,
  // "dash_good_evening" from 17.
  static const char* key(QTime localTime);
  // The weekday, day, month and year in the language's own words; in English for a
  // language the machine cannot write dates in.
  static QString date(QDate day, const QString& languageCode);
};
