/*
 * Turns optional numbers into display text and supplies the shared card look. Each number
 * formatter returns the same dash when the value is absent, so callers can pass an empty optional
 * straight through. Two patterns built on one fixed locale do the grouping, one for quantities and
 * one for whole amounts.
 */
#include "screens/inventory/stock_ui/stock_ui.h"

#include <QLocale>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "l10n/number_pattern.h"
#include "math/fixed_point.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"
#include "ui/tints.h"

namespace {

const QString kAbsent = QStringLiteral("\u2014");

// Built once, at first use, and kept: a language switch leaves them as they are.
const QLocale& unitedStates() {
  static const QLocale locale(QLocale::English, QLocale::UnitedStates);
  return locale;
}

const NumberPattern& quantityPattern() {
  // No decimals are required and two are the most: 2 stays "2", 1234.567 becomes "1,234.57".
  static const NumberPattern pattern(unitedStates(), 0, 2);
  return pattern;
}

const NumberPattern& wholePattern() {
  static const NumberPattern pattern(unitedStates(), 0, 0);
  return pattern;
}

}  // namespace

CardLook StockUi::card(double radius) {
  return {.fill = QColor::fromRgba(ui::colors::surface),
          .border = QColor::fromRgba(ui::colors::hairline),
          .borderWidth = 1,
          .radius = radius,
          .shadow = ui::withAlpha(ui::colors::ink, 4),
          .shadowOffset = QPointF(0, 5),
          .shadowBlur = 14};
}

QString StockUi::qty(std::optional<double> number) { return number ? quantityPattern().format(*number) : kAbsent; }

QString StockUi::withHeld(const QString& figure, qint64 held) {
  // Only a positive change needs its sign added, since number() writes the minus itself: 5 gives
  // "+5", -3 gives "-3", 0 gives "0".
  const QString change = (held > 0 ? QStringLiteral("+") : QString()) + QString::number(held);
  return l10n::text("stock_with_held", {figure, l10n::leftToRight(change)});
}

QString StockUi::money(const CurrencyProvider* provider, std::optional<double> number) {
  return money(currency(provider), number);
}

QString StockUi::money(const QString& symbol, std::optional<double> number) {
  // The dash stands alone when there is no number, without the symbol.
  return number ? symbol + QLatin1Char(' ') + wholePattern().format(*number) : kAbsent;
}

QString StockUi::pct(std::optional<double> number) {
  // The value is already in percent and isn't multiplied: 12.3 gives "12.3%", not 0.123.
  return number ? QString::fromStdString(fixed_point::write(*number, 1)) + QLatin1Char('%') : kAbsent;
}

QString StockUi::currency(const CurrencyProvider* provider) {
  return provider != nullptr ? provider->currency() : QStringLiteral("Rs");
}

QString StockUi::catLabel(const QString& category) {
  // Keys are compared exactly, case included, so "Frames" or an empty key falls through to the
  // last label.
  if (category == QLatin1String("frames")) {
    return l10n::text("frames");
  }
  if (category == QLatin1String("lenses")) {
    return l10n::text("lenses");
  }
  if (category == QLatin1String("contact_lenses")) {
    return l10n::text("contact_lenses");
  }
  return l10n::text("products_accessories_label");
}

