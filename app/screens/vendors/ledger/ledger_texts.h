#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// How the ledger page writes its money and dates, in English conventions whatever the
// language, each value kept left to right inside right-to-left text.
class LedgerTexts {
 public:
  // The currency symbol, a blank and the amount as "#,##0.00": "Rs 1,250.50", "Rs -100.00".
  static QString money(const QString& currency, qint64 minorUnits);
  // An entry's "date" as "05 Mar 2024, 02:30 PM" in local time: a time with a zone or an
  // offset is converted, one without stays as written. Text that is no ISO-8601 time is
  // shown as it came.
  static QString moment(const QString& iso);
  // A filter's date: "05 Mar 2024".
  static QString day(const QDate& date);
};
