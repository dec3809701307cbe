/*
 * Makes a one-page document whose height follows its content. build runs the layout once on a tiny
 * high-resolution image to learn the height, then hands the same layout to a paint function that
 * runs it again on the real device.
 */
#include "services/receipts/roll_document.h"

#include <utility>

#include <QPaintDevice>
#include <QPageSize>

#include "services/receipts/receipt_page_format.h"

// One pixel is enough because only the resolution matters: 1200 dots per inch over 0.0254 metres
// per inch gives 47244 dots per metre.
QImage RollDocument::measuringPage() {
  QImage page(1, 1, QImage::Format_ARGB32);
  page.setDotsPerMeterX(qRound(1200 / 0.0254));
  page.setDotsPerMeterY(qRound(1200 / 0.0254));
  return page;
}

plugins::PagedDocument RollDocument::build(const ReceiptPageFormat& roll, LayOut layOut) {
  const QMarginsF margins = roll.marginPoints;
  const double width = roll.points.width();
  const double column = width - margins.left() - margins.right();
  QImage page = measuringPage();
  ReceiptFlow measured(&page, column);
  // Must come before layOut is moved into the paint function below, which leaves this one
  // unusable.
  layOut(measured);
  const double height = margins.top() + measured.usedHeight(0) + margins.bottom();

  auto paint = [layOut = std::move(layOut), column, origin = QPointF(margins.left(), margins.top())](
                   QPainter& painter, int /*pageIndex*/) {
    ReceiptFlow flow(painter.device(), column);
    // The margins are in points, 72 to the inch, so a device of 144 dots per inch doubles them.
    flow.paintPage(&painter, 0, origin * (painter.device()->logicalDpiX() / 72.0));
    layOut(flow);
  };
  const QSizeF millimetres(width / ReceiptPageFormat::kPointsPerMillimetre, height / ReceiptPageFormat::kPointsPerMillimetre);
  return {QPageSize(millimetres, QPageSize::Millimeter), 1, std::move(paint)};
}
