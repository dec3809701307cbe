/*
 * Draws an import's refused rows straight onto the list view, with no child widget per row. The
 * paint step takes the pill, the two lines beside it and the divider from the model's own roles,
 * and mirrors the layout when the option runs right to left. The size hint adds up the same fonts,
 * padding and line gap, so a change to the vertical layout in one has to be made in the other as
 * well.
 */
#include "screens/inventory/bulk_import/import_failure_delegate.h"

#include <cmath>

#include <QPainter>

#include "l10n/localizer.h"
#include "screens/inventory/bulk_import/import_failure_model.h"
#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/pill.h"
#include "ui/tints.h"
#include "widgets/app_pill.h"

namespace {

constexpr double kPaddingX = 12;
constexpr double kPaddingY = 8;
constexpr double kGap = 12;
constexpr double kTextPixels = 13;
constexpr double kLineGap = 2;

QString rowLabel(const QModelIndex& index) {
  return l10n::text("row_index_label", {index.data(ImportFailureModel::RowRole).toString()});
}

}  // namespace

void ImportFailureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QWidget* scale = option.widget;
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  const QRectF box = QRectF(option.rect).adjusted(ui::scaled(scale, kPaddingX), ui::scaled(scale, kPaddingY),
                                                 -ui::scaled(scale, kPaddingX), -ui::scaled(scale, kPaddingY));
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  const PillLook look = AppPill::look();
  const QString label = rowLabel(index);
  const QSizeF pillSize = Pill::naturalSize(scale, label, look, false);
  const double pillX = rightToLeft ? box.right() - pillSize.width() : box.left();
  Pill::paint(*painter, scale, QRectF(QPointF(pillX, box.top()), pillSize), label, ui::colors::danger, look,
              std::nullopt, option.direction);

  // The words give up the pill's width plus the gap on the pill's side only: a 60 wide pill at
  // scale 1 moves them in by 72.
  const double textStart = pillSize.width() + ui::scaled(scale, kGap);
  const QRectF words = rightToLeft ? box.adjusted(0, 0, -textStart, 0) : box.adjusted(textStart, 0, 0, 0);
  // AlignAbsolute keeps the side chosen here; without it Qt could swap left and right a second
  // time for right-to-left text.
  const Qt::Alignment along = (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignTop;
  const QFont strong = ui::scaledFont(scale, kTextPixels, 700);
  const QFont plain = ui::scaledFont(scale, kTextPixels, 400);
  const double firstLine = QFontMetricsF(strong).height();
  painter->setFont(strong);
  painter->setPen(QColor(ui::colors::ink));
  painter->drawText(words, along,
                    QFontMetricsF(strong).elidedText(index.data(ImportFailureModel::IdentifierRole).toString(),
                                                     Qt::ElideRight, words.width()));
  painter->setFont(plain);
  painter->setPen(QColor(ui::colors::muted));
  painter->drawText(words.adjusted(0, firstLine + ui::scaled(scale, kLineGap), 0, 0), along,
                    QFontMetricsF(plain).elidedText(index.data(ImportFailureModel::ReasonRole).toString(),
                                                    Qt::ElideRight, words.width()));

  painter->setPen(QPen(QColor(ui::colors::hairline), 1));
  // QRect's bottom() is the last pixel row inside the rectangle, so the added half centres the
  // line on it: top 0 and height 50 give y 49.5.
  painter->drawLine(QPointF(option.rect.left(), option.rect.bottom() + 0.5),
                    QPointF(option.rect.right(), option.rect.bottom() + 0.5));
  painter->restore();
}

// The index is ignored, so rows of one view get equal heights, which the report's uniform item
// sizes rely on.
QSize ImportFailureDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const QWidget* scale = option.widget;
  const double lines = QFontMetricsF(ui::scaledFont(scale, kTextPixels, 700)).height() +
                       QFontMetricsF(ui::scaledFont(scale, kTextPixels, 400)).height() + ui::scaled(scale, kLineGap);
  // Rounded up so that a fractional font height loses no pixel: two lines of 15.5, the gap of 2
  // and twice 8 padding make 49 at scale 1.
  return {option.rect.width(), int(std::ceil(lines + 2 * ui::scaled(scale, kPaddingY)))};
}
