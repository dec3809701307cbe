/*
 * Paints the first two columns of the table entirely by itself, without the base class. paint()
 * draws the selection tint and the line under the row, then hands the content area to one helper
 * for the name and tag or another for the dot and category. The text comes from the model, while
 * the tag and dot come from the reader, asked by source row. Both helpers mirror their layout by
 * hand for right-to-left pages.
 */
#include "screens/inventory/inventory_report/perf_item_delegate.h"

#include <algorithm>

#include <QPainter>

#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/pill.h"
#include "ui/tints.h"
#include "widgets/app_table.h"
#include "widgets/app_table_model.h"

namespace {

// The lengths here are unscaled, and go through ui::scaled() for the widget at the time of
// painting.
constexpr QRgb kStockBlue = 0xFF2563EB;
constexpr double kTagGap = 8;
constexpr double kDotSide = 8;
constexpr double kDotGap = 8;

PillLook tagLook() { return {.fillPercent = 12, .textPixels = 10, .weight = 800, .paddingX = 7, .paddingY = 2}; }

}  // namespace

PerfItemDelegate::PerfItemDelegate(Reader reader, QObject* parent)
    : QStyledItemDelegate(parent), reader_(std::move(reader)) {}

QString PerfItemDelegate::tagText(bool linked) {
  return linked ? l10n::text("stk_badge_stock") : l10n::text("stk_badge_typed");
}

void PerfItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = qobject_cast<const AppTableModel*>(index.model());
  // With another kind of model the cell stays unpainted, since the source row and column count
  // come from AppTableModel.
  if (model == nullptr) {
    return;
  }
  // The helpers change the font, pen, brush and render hints, which would otherwise leak into the
  // cells painted next.
  painter->save();
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(option.rect, ui::withAlpha(ui::colors::accent, 8));
  }
  const double rule = ui::scaled(option.widget, 1);
  // QRect::bottom() is one less than the true lower edge: for a top of 0 and a height of 40 it is
  // 39, so a rule of 1 fills 39 to 40, inside the cell.
  painter->fillRect(QRectF(option.rect.left(), option.rect.bottom() + 1 - rule, option.rect.width(), rule),
                    QColor::fromRgba(ui::colors::hairline));
  const QRect area = AppTable::cellContent(option.widget, option.rect, index.column(), model->columnCount());
  const int row = model->sourceRow(index.row());
  const QString text = index.data(Qt::DisplayRole).toString();
  if (index.column() == 0) {
    paintName(painter, option, area, text, reader_.linked(row));
  } else {
    paintCategory(painter, option, area, text, reader_.dot(row));
  }
  painter->restore();
}

void PerfItemDelegate::paintName(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                                 const QString& name, bool linked) const {
  const PillLook look = tagLook();
  const QString tag = tagText(linked);
  const QSizeF tagSize = Pill::naturalSize(option.widget, tag, look, false);
  const double gap = ui::scaled(option.widget, kTagGap);
  QFont bold = option.font;
  bold.setBold(true);
  const QFontMetricsF metrics(bold);
  // The tag is never cut: the name gets what is left. With an area of 200, a tag of 50 and a gap
  // of 8 the room is 142, so a name 90 wide puts the tag at 98 and a longer one at 150 at most. A
  // column narrower than the tag leaves a room of 0.
  const double room = std::max(0.0, area.width() - tagSize.width() - gap);
  const QString shown = metrics.elidedText(name, Qt::ElideRight, room);
  // The box holds to the room even when the ellipsis alone is wider, so the tag keeps its place.
  const double nameWidth = std::min(room, metrics.horizontalAdvance(shown));
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  const QRectF nameBox(rightToLeft ? area.right() + 1 - nameWidth : area.left(), area.top(), nameWidth, area.height());
  painter->setFont(bold);
  painter->setPen(QColor::fromRgba(ui::colors::ink));
  // A name reads in its own direction: an English one in an Arabic page keeps its closing
  // quote or bracket at its end.
  const int nameDirection = shown.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
  // AlignAbsolute stops Qt from swapping left and right in a right-to-left layout, as the side has
  // already been chosen here.
  painter->drawText(nameBox,
                    Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | nameDirection,
                    shown);
  // nameBox is a QRectF, whose right() is the true edge, so it needs no 1 added as the QRect above
  // does.
  const double tagLeft = rightToLeft ? nameBox.left() - gap - tagSize.width() : nameBox.right() + gap;
  // QRect::center() rounds down: a top of 0 and a height of 29 give 14, and the added half brings
  // back the true middle, 14.5.
  const QRectF tagBox(tagLeft, area.center().y() - tagSize.height() / 2 + 0.5, tagSize.width(), tagSize.height());
  painter->setRenderHint(QPainter::Antialiasing);
  Pill::paint(*painter, option.widget, tagBox, tag, linked ? kStockBlue : ui::colors::muted, look, std::nullopt,
              option.direction);
}

void PerfItemDelegate::paintCategory(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                                     const QString& label, QRgb dot) const {
  const double side = ui::scaled(option.widget, kDotSide);
  const double gap = ui::scaled(option.widget, kDotGap);
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  const QRectF dotBox(rightToLeft ? area.right() + 1 - side : area.left(), area.center().y() - side / 2, side, side);
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor::fromRgba(dot));
  painter->drawEllipse(dotBox);
  // The text gives up the dot and its gap on the side where the dot stands: 8 and 8 make 16 before
  // scaling.
  const QRectF text = QRectF(area).adjusted(rightToLeft ? 0 : side + gap, 0, rightToLeft ? -(side + gap) : 0, 0);
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(ui::colors::ink));
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                    QFontMetricsF(option.font).elidedText(label, Qt::ElideRight, text.width()));
}
