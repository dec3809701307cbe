/*
 * Formats a tax rate as text, alone or behind the shop's tax label.
 */
#include "services/settings/tax_rate_text.h"

#include <cmath>

#include "l10n/left_to_right.h"

QString TaxRateText::percent(double rate) {
  QString digits = QString::number(std::isfinite(rate) ? rate : 0.0, 'f', 4);
  // 10 starts as 10.0000: the loop stops at the point, so the zero of 10 itself stays.
  while (digits.endsWith(u'0')) {
    digits.chop(1);
  }
  if (digits.endsWith(u'.')) {
    digits.chop(1);
  }
  return l10n::leftToRight(digits + u'%');
}

QString TaxRateText::labelled(const QString& label, double rate) {
  const QString shown = label.trimmed().isEmpty() ? QStringLiteral("VAT") : label.trimmed();
  return std::isfinite(rate) && rate > 0 ? shown + QStringLiteral(" (") + percent(rate) + u')' : shown;
}
