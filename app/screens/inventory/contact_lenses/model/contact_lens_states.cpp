/*
 * Sorts stock counts and expiry dates into display levels and formats money.
 */
#include "screens/inventory/contact_lenses/model/contact_lens_states.h"

ContactLensStates::Stock ContactLensStates::stock(qint64 quantity) {
  if (quantity <= 0) {
    return Stock::Out;
  }
  return quantity <= kLowStock ? Stock::Low : Stock::In;
}

ContactLensStates::Expiry ContactLensStates::expiry(const QDate& expiryDate, const QDate& today) {
  // Negative once the date has passed: yesterday gives -1 and is expired, today gives 0 and is
  // soon.
  const qint64 days = today.daysTo(expiryDate);
  if (days < 0) {
    return Expiry::Expired;
  }
  return days <= kSoonDays ? Expiry::Soon : Expiry::Later;
}

QString ContactLensStates::money(const QString& symbol, double amount) {
  return symbol + QLatin1Char(' ') + QString::number(amount, 'f', 2);
}
