#include "services/whatsapp/whatsapp_message.h"

#include <cmath>
#include <cstdlib>

#include <QHash>

namespace {

// Cents first, so that 100.3 less 0.8 is the 99.50 a person reads and not 99.4999…
qint64 minorUnits(double amount) { return std::isfinite(amount) ? std::llround(amount * 100.0) : 0; }

qint64 wholeFromMinor(qint64 minor) {
  const qint64 whole = (std::llabs(minor) + 50) / 100;
  return minor < 0 ? -whole : whole;
}

QHash<QString, QString> placeholderValues(const WhatsappMessage::Values& values) {
  const QString total = WhatsappMessage::wholeUnits(values.total);
  const QString discount = WhatsappMessage::wholeUnits(values.discount);
  const QString discounted = QString::number(wholeFromMinor(minorUnits(values.total) - minorUnits(values.discount)));
  const QString advance = WhatsappMessage::wholeUnits(values.advance);
  const QString balance = WhatsappMessage::wholeUnits(values.balance);
  return {
      {QStringLiteral("{customer_name}"), values.customerName},
      {QStringLiteral("{customerName}"), values.customerName},
      {QStringLiteral("{shop_name}"), values.shopName},
      {QStringLiteral("{shopName}"), values.shopName},
      {QStringLiteral("{serial_no}"), values.serial},
      {QStringLiteral("{serial}"), values.serial},
      {QStringLiteral("{total_amount}"), total},
      {QStringLiteral("{total}"), total},
      {QStringLiteral("{discount_amount}"), discount},
      {QStringLiteral("{discount}"), discount},
      {QStringLiteral("{discount_price}"), discounted},
      {QStringLiteral("{discounted_price}"), discounted},
      {QStringLiteral("{discounted_amount}"), discounted},
      {QStringLiteral("{net_amount}"), discounted},
      {QStringLiteral("{advance_amount}"), advance},
      {QStringLiteral("{advance}"), advance},
      {QStringLiteral("{balance_amount}"), balance},
      {QStringLiteral("{balance}"), balance},
      {QStringLiteral("{delivery_date}"), values.deliveryDate},
      {QStringLiteral("{dueDate}"), values.deliveryDate},
      {QStringLiteral("{currency}"), WhatsappMessage::currencyText(values.currency)},
  };
}

}  // namespace

QString WhatsappMessage::format(const QString& text, const Values& values) {
  const QHash<QString, QString> replacements = placeholderValues(values);
  QString filled;
  filled.reserve(text.size());
  qsizetype done = 0;
  for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), open + 1)) {
    const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
    if (close < 0) {
      break;
    }
    const auto found = replacements.constFind(text.mid(open, close - open + 1));
    if (found == replacements.constEnd()) {
      continue;
    }
    filled += QStringView(text).mid(done, open - done);
    filled += *found;
    done = close + 1;
    open = close;
  }
  filled += QStringView(text).mid(done);
  return filled;
}

QString WhatsappMessage::wholeUnits(double amount) { return QString::number(wholeFromMinor(minorUnits(amount))); }

QString WhatsappMessage::currencyText(const QString& currency) {
  const QString symbol = currency.trimmed();
  return symbol.isEmpty() ? QStringLiteral("Rs.") : symbol;
}
