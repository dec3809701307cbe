/*
 * Turns a product's raw values into display texts, a stock level and a colour index, by static
 * functions that keep no changing state.
 */
#include "screens/inventory/products/model/product_display.h"

#include <QCryptographicHash>
#include <QStringList>

ProductDisplay::Stock ProductDisplay::stock(qint64 quantity) {
  if (quantity <= 0) {
    return Stock::Out;
  }
  return quantity <= 5 ? Stock::Low : Stock::In;
}

QString ProductDisplay::date(const std::optional<QDateTime>& moment) {
  if (!moment) {
    return QString();
  }
  const QDate day = moment->date();
  // The day is padded to two digits with zeros, so 5 becomes "05".
  return QStringLiteral("%1 %2 %3").arg(day.day(), 2, 10, QLatin1Char('0')).arg(monthName(day.month())).arg(day.year());
}

QString ProductDisplay::monthName(int month) {
  static const QStringList names{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The clamp keeps the index within 0 to 11, even for month 0, which an invalid date reports.
  return names.at(qBound(1, month, 12) - 1);
}

QString ProductDisplay::capitalized(const QString& text) {
  if (text.isEmpty()) {
    return QStringLiteral("-");
  }
  return text.left(1).toUpper() + text.mid(1).toLower();
}

QString ProductDisplay::avatarLetter(const QString& name) {
  return name.isEmpty() ? QStringLiteral("P") : name.left(1).toUpper();
}

int ProductDisplay::avatarColour(const QString& name) {
  // A digest rather than qHash, whose seed changes from run to run.
  const QByteArray digest =
      QCryptographicHash::hash(name.trimmed().toLower().toUtf8(), QCryptographicHash::Md5);
  // The cast to quint8 keeps the result within 0 to 5: a byte of 255 gives 3, while as a signed
  // char it would be -1 and give -1.
  return int(quint8(digest.at(0))) % 6;
}

QString ProductDisplay::money(const QString& symbol, double amount) {
  return symbol + QLatin1Char(' ') + QString::number(amount, 'f', 2);
}
