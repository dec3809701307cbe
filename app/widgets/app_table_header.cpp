/*
 * Paints a table's heading row and turns a click on a checkable heading into a model change.
 * Whether a section draws a box or a title is decided by the model's check state for it, which
 * painting and clicking both read through one helper. Nothing about the boxes is kept here: a
 * click writes the opposite state to the model, and the next paint reads it back. Box and title
 * geometry start from the same content area that AppTable works out for a cell.
 */
#include "widgets/app_table_header.h"

#include <QFontMetricsF>
#include <QPainter>

#include "ui/colors.h"
#include "ui/painting.h"
#include "widgets/app_table.h"
#include "widgets/app_table_delegate.h"

namespace {

// Lengths at scale 1; they go through the ui scaling helpers with this widget wherever they are
// used.
constexpr double kHeight = 46;
constexpr double kTextPixels = 11.5;
constexpr int kTextWeight = 800;
constexpr double kLetterSpacing = 0.3;
constexpr double kArrowPixels = 11;
constexpr double kArrowGap = 6;

}  // namespace

AppTableHeader::AppTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  // sectionClicked is only emitted while sections are clickable, so the boxes depend on that
  // setting above.
  connect(this, &QHeaderView::sectionClicked, this, &AppTableHeader::flipCheck);
}

// An invalid result means the heading has no box, either because there is no model or because the
// model gives no state.
QVariant AppTableHeader::checkState(int logicalIndex) const {
  return model() != nullptr ? model()->headerData(logicalIndex, orientation(), Qt::CheckStateRole) : QVariant();
}

// A valid state implies a model, so the call inside needs no null check of its own. Anything other
// than Checked, a partial state included, flips to Checked.
void AppTableHeader::flipCheck(int logicalIndex) {
  const QVariant state = checkState(logicalIndex);
  if (state.isValid()) {
    model()->setHeaderData(logicalIndex, orientation(),
                           state.value<Qt::CheckState>() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
  }
}

// Builds the section's rectangle in viewport coordinates, so the box follows horizontal scrolling
// and moved or resized sections.
QRectF AppTableHeader::checkBox(int logicalIndex) const {
  const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
  return AppTableDelegate::checkBoxIn(this, AppTable::cellContent(this, section, logicalIndex, count()),
                                      layoutDirection());
}

QSize AppTableHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), ui::scaledPixels(this, kHeight)}; }

// The width still comes from the base class's measurement; only the height is replaced, matching
// sizeHint.
QSize AppTableHeader::sectionSizeFromContents(int logicalIndex) const {
  return {QHeaderView::sectionSizeFromContents(logicalIndex).width(), ui::scaledPixels(this, kHeight)};
}

void AppTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  painter->fillRect(rect, QColor::fromRgba(ui::colors::surfaceTint));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: with top 0, height 46 and
  // scale 1 the rule covers 45 to 46.
  const double rule = ui::scaled(this, 1);
  painter->fillRect(QRectF(rect.left(), rect.bottom() + 1 - rule, rect.width(), rule),
                    QColor::fromRgba(ui::colors::hairline));

  const QVariant state = checkState(logicalIndex);
  if (state.isValid()) {
    AppTableDelegate::paintCheckBox(painter, this, checkBox(logicalIndex),
                                    state.value<Qt::CheckState>() == Qt::Checked);
    // A heading with a box shows neither title nor arrow, and this early way out has to undo the
    // save as well.
    painter->restore();
    return;
  }
  const QRect content = AppTable::cellContent(this, rect, logicalIndex, count());
  QFont font = ui::scaledFont(this, kTextPixels, kTextWeight);
  font.setLetterSpacing(QFont::AbsoluteSpacing, ui::scaled(this, kLetterSpacing));
  const QString title = model() != nullptr ? model()->headerData(logicalIndex, orientation()).toString() : QString();
  const auto alignment =
      model() != nullptr
          ? model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).value<Qt::Alignment>()
          : Qt::Alignment(Qt::AlignLeading);
  const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
  // Room for the arrow is taken before the title is measured. At scale 1 it is 11 + 6 = 17, so in
  // a content width of 100 a title 120 wide is cut to 83.
  const double arrowRoom = sorted ? ui::scaled(this, kArrowPixels + kArrowGap) : 0;
  const QFontMetricsF metrics(font);
  const double textWidth = std::min(metrics.horizontalAdvance(title), content.width() - arrowRoom);
  // Leading and trailing become left or right here for the layout direction, so the tests below
  // only deal with real sides.
  const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment & Qt::AlignHorizontal_Mask);
  // The title and its arrow travel together to the column's side.
  const double block = textWidth + arrowRoom;
  double left = content.left();
  if (across & Qt::AlignRight) {
    // With content from 10 to 110 and a title 40 wide plus 17 for the arrow, the block starts at
    // 110 - 57 = 53.
    left = content.right() + 1 - block;
  } else if (across & Qt::AlignHCenter) {
    left = content.center().x() - block / 2;
  }
  const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
  // Read right to left, the arrow takes the left end of the block and the title moves over by the
  // arrow's room.
  const QRectF text(rightToLeft ? left + arrowRoom : left, content.top(), textWidth, content.height());
  painter->setFont(font);
  painter->setPen(QColor::fromRgba(ui::colors::muted));
  // The side is already resolved, so AlignAbsolute keeps Qt from mirroring it again in a
  // right-to-left layout.
  painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute,
                    metrics.elidedText(title, Qt::ElideRight, textWidth));
  if (sorted) {
    const double side = ui::scaled(this, kArrowPixels);
    const QRectF arrow(rightToLeft ? left : text.right() + ui::scaled(this, kArrowGap), content.top(), side,
                       content.height());
    ui::paintGlyph(*painter, arrow,
                   sortIndicatorOrder() == Qt::AscendingOrder ? ui::Icon::ArrowUp : ui::Icon::ArrowDown,
                   QColor::fromRgba(ui::colors::ink), side);
  }
  painter->restore();
}
