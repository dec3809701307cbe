/*
 * Fills a message template's placeholders from a set of values. Amounts are turned into whole
 * minor units before any arithmetic or formatting, and all replacements are prepared in one table.
 * The template is then read once from left to right, copying the stretches between known
 * placeholders unchanged.
 */
#include "services/whatsapp/whatsapp_message.h"

#include <cmath>
#include <cstdlib>

#include <QHash>

namespace {

// Cents first, so that 100.3 less 0.8 is the 99.50 a person reads and not 99.4999…
qint64 minorUnits(double amount) { return std::isfinite(amount) ? std::llround(amount * 100.0) : 0; }

// "79.90", "-2.50": the minor units always written.
QString amountOf(qint64 minor) {
  // The sign is written separately because whole-number division would lose it: -50 has 0 whole
  // units but must read "-0.50". The padding turns a remainder of 5 into "05".
  const qint64 magnitude = std::llabs(minor);
  return QStringLiteral("%1%2.%3")
      .arg(minor < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// The keys include their braces, since format() looks up the whole "{...}" piece. Several
// spellings lead to the same value.
QHash<QString, QString> placeholderValues(const WhatsappMessage::Values& values) {
  const QString total = WhatsappMessage::amountText(values.total);
  const QString discount = WhatsappMessage::amountText(values.discount);
  // Both amounts are rounded before subtracting, so the result agrees with the total and discount
  // as the message prints them.
  const QString discounted = amountOf(minorUnits(values.total) - minorUnits(values.discount));
  const QString advance = WhatsappMessage::amountText(values.advance);
  const QString balance = WhatsappMessage::amountText(values.balance);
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
  // The search runs over the template, not the filled text, so a customer name that contains
  // "{total}" is left as it is. `done` marks the end of what has been copied.
  for (qsizetype open = text.indexOf(QLatin1Char('{')); open >= 0; open = text.indexOf(QLatin1Char('{'), open + 1)) {
    const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
    // With no closing brace after this point, no later opening brace can have one either.
    if (close < 0) {
      break;
    }
    const auto found = replacements.constFind(text.mid(open, close - open + 1));
    // An unknown piece stays in the text because `done` does not move. The search resumes just
    // after its opening brace, so in "{ {total}" the piece from 0 to 8 is unknown, but "{total}"
    // at 2 is still found.
    if (found == replacements.constEnd()) {
      continue;
    }
    filled += QStringView(text).mid(done, open - done);
    filled += *found;
    done = close + 1;
    open = close;
  }
  // Copies what follows the last replacement, or the whole template when nothing was replaced.
  filled += QStringView(text).mid(done);
  return filled;
}

QString WhatsappMessage::amountText(double amount) { return amountOf(minorUnits(amount)); }

QString WhatsappMessage::currencyText(const QString& currency) {
  const QString symbol = currency.trimmed();
  return symbol.isEmpty() ? QStringLiteral("Rs.") : symbol;
}
