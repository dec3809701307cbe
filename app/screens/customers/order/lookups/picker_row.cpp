/*
 * Turns a frame or a catalog row into the texts and stock marks of one list row.
 */
#include "screens/customers/order/lookups/picker_row.h"

#include "services/export/number_text.h"

PickerRow::Mark PickerRow::stockMark(qint64 quantity) {
  if (quantity == 0) {
    return Mark::OutOfStock;
  }
  return quantity < 5 ? Mark::LowStock : Mark::InStock;
}

// Mark and alarm are set apart: a quantity of -2 is marked as low stock, yet raises the alarm just
// as 0 does.
PickerRow PickerRow::frame(const FrameModel& frame) {
  const Mark mark = stockMark(frame.stock_quantity);
  return {.title = frame.brand + QStringLiteral(" /  ") + frame.model_number,
          .subtitle = frame.color + QStringLiteral(" | Size: ") + frame.size + QStringLiteral(" | Stock: ") +
                      QString::number(frame.stock_quantity) + QStringLiteral(" | Price: ") +
                      NumberText::real(frame.selling_price),
          .mark = mark,
          .alarm = frame.stock_quantity <= 0,
          .marksBothEnds = true};
}

// Being suggested hides the stock mark, so for a suggested lens with quantity 0 only the alarm and
// the number in the subtitle tell that none is left.
PickerRow PickerRow::lens(const LensCatalog::Row& row) {
  const LensModel& lens = row.entry->lens;
  return {.title = lens.brand.value_or(QString()) + QStringLiteral(" / ") + lens.type,
          .subtitle = QStringLiteral("SPH: ") + lens.sphDisplay() + QStringLiteral(", CYL: ") + lens.cylDisplay() +
                      QStringLiteral(" | Stock: ") + QString::number(lens.quantity),
          .mark = row.suggested ? Mark::Suggested : stockMark(lens.quantity),
          .alarm = lens.quantity <= 0,
          .marksBothEnds = false};
}
