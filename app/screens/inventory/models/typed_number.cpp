/*
 * Parses typed text, answering nothing rather than 0 when it is no number.
 */
#include "screens/inventory/models/typed_number.h"

#include <QLocale>

std::optional<double> TypedNumber::decimal(const QString& text) {
  const QString trimmedText = text.trimmed();
  // The default locale goes first, so where the comma is decimal "1,5" reads as 1.5; the C locale
  // then still accepts "1.5".
  for (QLocale locale : {QLocale(), QLocale::c()}) {
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(trimmedText, &ok);
    if (ok && qIsFinite(value)) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<qint64> TypedNumber::whole(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok, 10);
  return ok ? std::optional(value) : std::nullopt;
}
