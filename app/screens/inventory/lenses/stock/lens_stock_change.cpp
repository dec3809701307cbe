/*
 * Works out what the lens stock dialog shows: the stock after a change, its colour band, and the
 * line that names the lens.
 */
#include "screens/inventory/lenses/stock/lens_stock_change.h"

#include <QStringList>

#include "l10n/left_to_right.h"
#include "screens/inventory/stock_ui/stock_ui.h"

LensStockChange::Tone LensStockChange::toneOf(qint64 quantity) {
  if (quantity <= 0) {
    return Tone::Red;
  }
  return quantity <= 5 ? Tone::Amber : Tone::Green;
}

LensStockChange::Preview LensStockChange::preview(StockChange::Mode mode, const QString& text) const {
  const qint64 entered = StockChange::quantity(text);
  const qint64 after = mode == StockChange::Mode::Add ? current_ + entered : current_ - entered;
  // From a stock of 3, removing 3 shows 0 in red, while removing 4 would go below zero and shows
  // the dash. An entry that reads as 0 or less shows the dash as well.
  if (entered <= 0 || after < 0) {
    return {QStringLiteral("—"), Tone::Grey};
  }
  return {StockUi::qty(double(after)), toneOf(after)};
}

QString LensStockChange::subtitle(const LensModel& lens) {
  // Trimming removes the joining space when the brand is missing, so the type stands alone.
  QStringList parts{(lens.brand.value_or(QString()) + QLatin1Char(' ') + lens.type).trimmed()};
  if (const QString sph = lens.sphDisplay(); !sph.isEmpty()) {
    parts << QStringLiteral("SPH ") + l10n::leftToRight(sph);
  }
  if (const QString cyl = lens.cylDisplay(); !cyl.isEmpty()) {
    parts << QStringLiteral("CYL ") + l10n::leftToRight(cyl);
  }
  return parts.join(QStringLiteral("  ·  "));
}
