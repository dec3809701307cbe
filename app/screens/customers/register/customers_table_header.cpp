/*
 * Paints the heading row of the customers table and reports clicks on it by mouse or keyboard.
 * Both ways end in clickSection(), which sends either a select-all or a sort signal; the receiver
 * does the work and passes the new order back through setSort(). Titles, columns and the tick are
 * read from the model at paint time, while the sort arrow and the ringed heading are kept here.
 * Sections are logical indexes throughout, except where the keys walk along the visible order.
 */
#include "screens/customers/register/customers_table_header.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "screens/customers/register/customers_table_model.h"
#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"

// The model is kept by reference and must outlive the header. Section numbers are used directly as
// its columns, so the view this header belongs to has to show the same model.
CustomersTableHeader::CustomersTableHeader(const CustomersTableModel& model, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(model) {
  setSectionsClickable(true);
  setHighlightSections(false);
  setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  // Only Tab gives the focus, so a click leaves no ring behind.
  setFocusPolicy(Qt::TabFocus);
}

// Only records the order and repaints; it sends no signal, so calling it in answer to sortClicked
// cannot loop. The viewport is updated because that is where a header draws its sections.
void CustomersTableHeader::setSort(int key, bool ascending) {
  sortKey_ = key;
  ascending_ = ascending;
  viewport()->update();
}

int CustomersTableHeader::arrowSection() const {
  for (int section = 0; section < model_.columnCount(); ++section) {
    // Columns that cannot be sorted have the key -1. Without the check for >= 0, a sort key of -1
    // would match the first of them and put the arrow on the select box.
    if (CustomersTableModel::sortKeyOf(model_.columnAt(section)) == sortKey_ && sortKey_ >= 0) {
      return section;
    }
  }
  return -1;
}

// Only the height is replaced, by the scaled constant; the width stays as the base class works it
// out.
QSize CustomersTableHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(ui::scaledPixels(this, kHeight));
  return size;
}

void CustomersTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillRect(rect, QColor::fromRgba(ui::colors::surfaceTint));
  painter->setPen(QColor::fromRgba(ui::colors::hairline));
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  // The same natural padding as in the cells, so that a title starts above its column's text.
  const int padding = ui::scaledPixels(this, 9);
  const QRect content = rect.adjusted(padding, 0, -padding, 0);
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  // Drawn after the background, which would otherwise cover it. The rectangle is moved in by half
  // of the ring's width so that the stroke stays inside the section instead of being clipped at
  // its edge.
  if (hasFocus() && logicalIndex == focused_) {
    const double ring = ui::scaled(this, 2);
    const QRectF edge = QRectF(rect).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);
    ui::paintFocusRing(*painter, this, edge, ui::scaled(this, 6));
  }
  // This column has a tick box in place of a title and returns early, so it needs its own
  // restore() to match the save() above.
  if (model_.columnAt(logicalIndex) == CustomersTableModel::Column::Select) {
    const bool ticked = model_.allSelected();
    const double side = ui::scaled(this, 18);
    const double x = mirrored ? content.right() - ui::scaled(this, 4) - side : content.left() + ui::scaled(this, 4);
    const QRectF box(x, content.center().y() - side / 2, side, side);
    painter->setPen(QPen(QColor::fromRgba(ticked ? ui::colors::accent : ui::colors::ringRest), 1.5));
    painter->setBrush(QColor::fromRgba(ticked ? ui::colors::accent : ui::colors::surface));
    painter->drawRoundedRect(box, side / 4.5, side / 4.5);
    if (ticked) {
      ui::paintGlyph(*painter, box, ui::Icon::Check, QColor::fromRgba(ui::colors::onFill), side * 0.6);
    }
    painter->restore();
    return;
  }
  painter->setPen(QColor::fromRgba(ui::colors::muted));
  painter->setFont(ui::scaledFont(this, 11, 800));
  const QString title = model_.headerData(logicalIndex, Qt::Horizontal).toString();
  // Measured with the font set just above; the arrow's place depends on this width.
  const int titleWidth = painter->fontMetrics().horizontalAdvance(title);
  painter->drawText(content, (mirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter, title);
  if (logicalIndex == arrowSection()) {
    const double arrow = ui::scaled(this, 12);
    const double gap = ui::scaled(this, 6);
    // The arrow follows the title in reading direction. With the content starting at 9 and a title
    // 60 wide, it stands at 9 + 60 + 6 = 75 at zoom 1.
    const double x = mirrored ? content.right() - titleWidth - gap - arrow : content.left() + titleWidth + gap;
    ui::paintGlyph(*painter, QRectF(x, content.top(), arrow, content.height()),
                   ascending_ ? ui::Icon::ArrowUp : ui::Icon::ArrowDown, QColor::fromRgba(ui::colors::accent),
                   arrow * 0.85);
  }
  painter->restore();
}

// The one rule for what answers a click, shared by mouse, keys and focus. The range is checked
// first because the column lookup needs a valid section; hidden sections are refused so that the
// ring cannot land on them.
bool CustomersTableHeader::isClickable(int section) const {
  if (section < 0 || section >= model_.columnCount() || isSectionHidden(section)) {
    return false;
  }
  const CustomersTableModel::Column column = model_.columnAt(section);
  return column == CustomersTableModel::Column::Select || CustomersTableModel::sortKeyOf(column) >= 0;
}

void CustomersTableHeader::clickSection(int section) {
  if (!isClickable(section)) {
    return;
  }
  const CustomersTableModel::Column column = model_.columnAt(section);
  if (column == CustomersTableModel::Column::Select) {
    emit selectAllToggled();
  } else {
    emit sortClicked(CustomersTableModel::sortKeyOf(column));
  }
}

void CustomersTableHeader::mouseReleaseEvent(QMouseEvent* event) {
  // A point past the last section gives -1, which isClickable() turns away. The base class still
  // gets the event afterwards, to finish its own press or resize.
  clickSection(logicalIndexAt(event->position().toPoint()));
  QHeaderView::mouseReleaseEvent(event);
}

void CustomersTableHeader::keyPressEvent(QKeyEvent* event) {
  if (KeyActivation::isActivationKey(*event)) {
    // A held key is swallowed without clicking again, otherwise select-all would flicker on and
    // off.
    if (!event->isAutoRepeat()) {
      clickSection(focused_);
    }
    return;
  }
  // The layout direction is passed along so that an arrow key moves the ring the way it points in
  // right-to-left text too. Zero means the key is not one that moves the ring.
  const int step = KeyActivation::readingStep(*event, layoutDirection());
  if (step == 0) {
    QHeaderView::keyPressEvent(event);
    return;
  }
  // Headings in the order they stand, which the columns may not keep.
  for (int visual = visualIndex(focused_) + step; visual >= 0 && visual < count(); visual += step) {
    if (const int section = logicalIndex(visual); isClickable(section)) {
      focused_ = section;
      viewport()->update();
      return;
    }
  }
}

// Keeps the heading ringed last time if it still answers. The columns may have changed or been
// hidden since, and then the first clickable one in visible order takes over.
void CustomersTableHeader::focusInEvent(QFocusEvent* event) {
  QHeaderView::focusInEvent(event);
  if (!isClickable(focused_)) {
    for (int visual = 0; visual < count(); ++visual) {
      if (isClickable(logicalIndex(visual))) {
        focused_ = logicalIndex(visual);
        break;
      }
    }
  }
  viewport()->update();
}

void CustomersTableHeader::focusOutEvent(QFocusEvent* event) {
  QHeaderView::focusOutEvent(event);
  // Repaints so that the ring disappears; paintSection() draws it only while the header has the
  // focus.
  viewport()->update();
}
