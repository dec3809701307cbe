#include "screens/vendors/ledger/ledger_texts.h"

#include <QLocale>

#include "l10n/left_to_right.h"
#include "screens/inventory/models/iso_date_time.h"
#include "services/receipts/receipt_money.h"

QString LedgerTexts::money(const QString& currency, qint64 minorUnits) {
  return l10n::leftToRight(currency + u' ' + ReceiptMoney::digits(minorUnits, true));
}

QString LedgerTexts::moment(const QString& iso) {
  // The parser answers a zoned time in UTC and an unzoned one in local time, so turning
  // both to local time leaves the unzoned one as written.
  const std::optional<QDateTime> parsed = IsoDateTime::parse(iso);
  if (!parsed) {
    return iso;
  }
  return l10n::leftToRight(QLocale::c().toString(parsed->toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP")));
}

QString LedgerTexts::day(const QDate& date) {
  return l10n::leftToRight(QLocale::c().toString(date, QStringLiteral("dd MMM yyyy")));
}
