/*
 * Paints the cells of a kit table and turns clicks, keys and hovering into actions on them.
 * paint() picks a painter by the column's kind; the geometry comes from shared helpers such as
 * checkBox() and actionBoxes(), which the mouse and tooltip handlers call again, so what reacts is
 * exactly what was drawn. Nothing is cached per cell; the one piece of state is the index of the
 * action with the keyboard ring, shared by all rows. Actions are reported with the source row,
 * which sorting does not change.
 */
#include "widgets/app_table_delegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/pill.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"
#include "widgets/app_pill.h"
#include "widgets/app_table.h"
#include "widgets/app_table_model.h"

namespace {

// Lengths at a scale of 1: they go through ui::scaled() or ui::scaledFont() with the cell's widget
// before use. The fill percentage and the font weight are used as they are.
constexpr double kCheckSide = 18;
constexpr double kCheckRadius = 4;
constexpr double kCheckStroke = 2;
constexpr double kActionGap = 6;
constexpr double kBadgeSide = 32;
constexpr double kBadgeRadius = 8;
constexpr double kBadgeFillPercent = 12;
constexpr double kBadgeLetterPixels = 13;
constexpr int kBadgeLetterWeight = 800;
constexpr double kTagGap = 3;
constexpr double kBadgeGap = 10;

// A square `side` wide at the reading start of `area`, centred across it.
QRectF leadingSquare(const QRect& area, double side, Qt::LayoutDirection direction) {
  const bool rightToLeft = direction == Qt::RightToLeft;
  // QRect::right() is the last pixel inside, hence the + 1: an area from 16 and 100 wide has
  // right() 115, so a square of 18 starts at 98 and ends at 116. The + 0.5 moves from the centre
  // pixel's top to its middle.
  return {rightToLeft ? area.right() + 1 - side : area.left(), area.center().y() - side / 2 + 0.5, side, side};
}

// The text cut to `width` with an ellipsis at its own end: a cut English note in an
// Arabic table reads "Two notes…", not "…Two notes".
QString cellTextCut(const QFontMetrics& metrics, const QString& text, int width) {
  const QString cut = metrics.elidedText(text, Qt::ElideRight, width);
  // Text that fits is returned without marks.
  if (cut == text) {
    return text;
  }
  // A direction mark matching the text's own direction goes on both sides of the cut text, so the
  // ellipsis takes that direction instead of the table's.
  const QChar mark(text.isRightToLeft() ? 0x200F : 0x200E);
  return mark + cut + mark;
}

}  // namespace

// Null when the view shows some other model or the index is invalid; callers use that to fall back
// to plain text or to leave the event alone.
const AppTableModel* AppTableDelegate::tableModel(const QModelIndex& index) {
  return qobject_cast<const AppTableModel*>(index.model());
}

// The index must be valid, since its model is asked for the column count that tells the last
// column from the others.
QRect AppTableDelegate::content(const QStyleOptionViewItem& option, const QModelIndex& index) {
  return AppTable::cellContent(option.widget, option.rect, index.column(), index.model()->columnCount());
}

QRectF AppTableDelegate::checkBoxIn(const QWidget* widget, const QRect& area, Qt::LayoutDirection direction) {
  return leadingSquare(area, ui::scaled(widget, kCheckSide), direction);
}

// Used both to paint the box and to test a click, so only the square itself toggles, not the rest
// of the cell.
QRectF AppTableDelegate::checkBox(const QStyleOptionViewItem& option, const QModelIndex& index) {
  return checkBoxIn(option.widget, content(option, index), option.direction);
}

// The left edge of something `width` wide, placed by the column's alignment. In an area from 16
// and 100 wide, a run of 40 starts at 16 on the left, at 45 in the centre and at 76 on the right.
double AppTableDelegate::runLeft(const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& area,
                                 double width) {
  const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
  // Leading and trailing become left and right here, so a leading column's run sits at the right
  // in a right-to-left table.
  const Qt::Alignment across = QStyle::visualAlignment(option.direction, alignment & Qt::AlignHorizontal_Mask);
  if (across & Qt::AlignRight) {
    return area.right() + 1 - width;
  }
  if (across & Qt::AlignHCenter) {
    return area.center().x() - width / 2;
  }
  return area.left();
}

QString AppTableDelegate::shownText(const QModelIndex& index) {
  // A number column's cells are numbers, amounts or codes: they read left to right in
  // a right-to-left table too ("-1.25", not "1.25-").
  const AppTableModel* model = tableModel(index);
  const bool numbers = model != nullptr && bool(model->column(index.column()).number);
  const QString shown = index.data(Qt::DisplayRole).toString();
  // Measuring and painting both take the text from here, so a pill's width is worked out for the
  // very string it shows.
  return numbers ? l10n::leftToRight(shown) : shown;
}

QRectF AppTableDelegate::pillBox(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QRect area = content(option, index);
  const bool withIcon = index.data(AppTableModel::IconRole).isValid();
  const QSizeF natural = Pill::naturalSize(option.widget, shownText(index), AppPill::look(), withIcon);
  // A pill never outgrows its cell: a middle column 140 wide leaves 120 at a scale of 1, so a
  // natural width of 200 becomes 120 and paintPill() shortens the text.
  const double width = std::min(natural.width(), double(area.width()));
  return {runLeft(option, index, area, width), area.center().y() - natural.height() / 2 + 0.5, width,
          natural.height()};
}

// The badge leads the text, at the cell's reading start.
QRectF AppTableDelegate::badgeBox(const QStyleOptionViewItem& option, const QModelIndex& index) {
  return leadingSquare(content(option, index), ui::scaled(option.widget, kBadgeSide), option.direction);
}

QRectF AppTableDelegate::badgeTextArea(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QRectF area = content(option, index);
  // The square and its gap take 32 + 10 = 42 at a scale of 1, from the right side in a
  // right-to-left table.
  const double taken = ui::scaled(option.widget, kBadgeSide + kBadgeGap);
  return option.direction == Qt::RightToLeft ? area.adjusted(0, 0, -taken, 0) : area.adjusted(taken, 0, 0, 0);
}

// Box i belongs to entry i of the model's rowActions() in both directions; painting, clicks and
// tooltips rely on that pairing.
QList<QRectF> AppTableDelegate::actionBoxes(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const AppTableModel* model = tableModel(index);
  if (model == nullptr) {
    return {};
  }
  const qsizetype shown = model->rowActions(index).size();
  const double side = ui::scaled(option.widget, AppButtons::rowIconLook(ui::colors::ink).minHeight);
  const double gap = ui::scaled(option.widget, kActionGap);
  const QRect area = content(option, index);
  const auto count = static_cast<double>(shown);
  // Gaps lie only between buttons: three of side 30 take 3 * 30 + 2 * 6 = 102. The max keeps a row
  // without actions from getting a negative width.
  const double total = count * side + std::max(0.0, count - 1) * gap;
  const double x = runLeft(option, index, area, total);
  QList<QRectF> boxes;
  for (qsizetype i = 0; i < shown; ++i) {
    // The first action is read first: at the start edge of the group.
    const qsizetype place = option.direction == Qt::RightToLeft ? shown - 1 - i : i;
    boxes << QRectF(x + static_cast<double>(place) * (side + gap), area.center().y() - side / 2 + 0.5, side, side);
  }
  return boxes;
}

// Draws the whole cell without the base class: selection first, then the rule, then the content
// over both. The painter is saved because the content painters change its font, pen and hints, and
// the view goes on to use it for other cells.
void AppTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(option.rect, ui::withAlpha(ui::colors::accent, 8));
  }
  const double rule = ui::scaled(option.widget, 1);
  // The rule lies inside the cell, along its bottom edge, so the next row does not paint over it.
  painter->fillRect(QRectF(option.rect.left(), option.rect.bottom() + 1 - rule, option.rect.width(), rule),
                    QColor::fromRgba(ui::colors::hairline));
  const AppTableModel* model = tableModel(index);
  // A model of another type has no column descriptions and is painted as plain text.
  switch (model != nullptr ? model->column(index.column()).kind : AppTableColumn::Kind::Text) {
    case AppTableColumn::Kind::Check:
      paintCheckBox(painter, option.widget, checkBox(option, index),
                    index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked);
      break;
    case AppTableColumn::Kind::Actions:
      paintActions(painter, option, index);
      break;
    case AppTableColumn::Kind::Pill:
      paintPill(painter, option, index);
      break;
    case AppTableColumn::Kind::Badge:
      paintBadge(painter, option, index);
      break;
    case AppTableColumn::Kind::Text:
      paintText(painter, option, index);
      break;
  }
  painter->restore();
}

// Also serves pill cells without a colour, so a tag or a bold font set on such a column still
// applies.
void AppTableDelegate::paintText(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QRect area = content(option, index);
  const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
  const AppTableModel* model = tableModel(index);
  QFont font = option.font;
  if (model != nullptr && model->column(index.column()).bold) {
    font.setWeight(QFont::Bold);
  }
  // Measured after the weight is set: bold text is wider, and the regular font's metrics would cut
  // it too late.
  const QFontMetrics metrics(font);
  QRect textArea = area;
  if (const QString tag = index.data(AppTableModel::TagRole).toString(); !tag.isEmpty()) {
    // The text and its tag under it, as one block centred across the row.
    const AppTableColumn& column = model->column(index.column());
    const PillLook look = tagLook();
    const QSizeF natural = Pill::naturalSize(option.widget, tag, look, column.tagIcon.has_value());
    const double gap = ui::scaled(option.widget, kTagGap);
    // With text 16 high, a gap of 3 and a tag of 17, the block is 36 high; around a centre of 25
    // it starts at 7.5 and the tag at 26.5.
    const double top = area.center().y() - (metrics.height() + gap + natural.height()) / 2 + 0.5;
    textArea = QRect(area.left(), int(top), area.width(), metrics.height());
    const double width = std::min(natural.width(), double(area.width()));
    const QRectF box(runLeft(option, index, area, width), top + metrics.height() + gap, width, natural.height());
    // An icon takes its own width plus the gap after it, 11 + 4 = 15 at a scale of 1. With the
    // padding of 7 on each side, a box 100 wide leaves 71 for the tag's text.
    const double iconRoom = column.tagIcon ? ui::scaled(option.widget, look.iconPixels + look.gap) : 0;
    const QFontMetricsF tagMetrics(ui::scaledFont(option.widget, look.textPixels, look.weight));
    const QString shownTag =
        tagMetrics.elidedText(tag, Qt::ElideRight, box.width() - 2 * ui::scaled(option.widget, look.paddingX) - iconRoom);
    painter->setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset lets an outline one pixel wide, which is stroked around its path, stay
    // within the box.
    Pill::paint(*painter, option.widget, box.adjusted(0.5, 0.5, -0.5, -0.5), shownTag, column.tagColor, look,
                column.tagIcon, option.direction);
  }
  const QVariant color = index.data(AppTableModel::ColorRole);
  // Font and pen are set after the tag, so nothing the pill painter leaves behind affects the
  // text.
  painter->setFont(font);
  painter->setPen(QColor::fromRgba(color.isValid() ? color.value<QRgb>() : ui::colors::ink));
  painter->drawText(textArea, QStyle::visualAlignment(option.direction, alignment) | Qt::AlignVCenter,
                    cellTextCut(metrics, shownText(index), textArea.width()));
}

// The ordinary pill made smaller to fit under a line of text; its colours, weight and gap are
// kept.
PillLook AppTableDelegate::tagLook() {
  PillLook look = AppPill::look();
  look.textPixels = 10;
  look.iconPixels = 11;
  look.paddingX = 7;
  look.paddingY = 2;
  return look;
}

void AppTableDelegate::paintPill(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QVariant color = index.data(AppTableModel::ColorRole);
  // The colour decides whether there is a pill at all: without one the icon is dropped too.
  if (!color.isValid()) {
    paintText(painter, option, index);
    return;
  }
  const PillLook look = AppPill::look();
  const QRectF box = pillBox(option, index);
  const QVariant iconValue = index.data(AppTableModel::IconRole);
  const std::optional<ui::Icon> icon =
      iconValue.isValid() ? std::optional(iconValue.value<ui::Icon>()) : std::nullopt;
  // The same sum as for a tag, here with the full-size look: 13 + 4 = 17 for the icon at a scale
  // of 1.
  const double iconRoom = icon ? ui::scaled(option.widget, look.iconPixels + look.gap) : 0;
  const QFontMetricsF metrics(ui::scaledFont(option.widget, look.textPixels, look.weight));
  const QString text = metrics.elidedText(shownText(index), Qt::ElideRight,
                                          box.width() - 2 * ui::scaled(option.widget, look.paddingX) - iconRoom);
  Pill::paint(*painter, option.widget, box.adjusted(0.5, 0.5, -0.5, -0.5), text, color.value<QRgb>(), look, icon,
              option.direction);
}

void AppTableDelegate::paintBadge(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QRectF badge = badgeBox(option, index);
  const double radius = ui::scaled(option.widget, kBadgeRadius);
  // The row's own colour where the column gives one (a person's or a vendor's), else the accent.
  const AppTableModel* model = tableModel(index);
  const AppTableColumn* column = model != nullptr ? &model->column(index.column()) : nullptr;
  // The column's functions expect the screen's own row, so the view's row is mapped through
  // sourceRow() first. A column without the function, or a row without a colour, gets the accent.
  const QRgb tint = column != nullptr && column->color
                        ? column->color(model->sourceRow(index.row())).value_or(ui::colors::accent)
                        : ui::colors::accent;
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ui::withAlpha(tint, kBadgeFillPercent));
  painter->drawRoundedRect(badge, radius, radius);
  painter->setFont(ui::scaledFont(option.widget, kBadgeLetterPixels, kBadgeLetterWeight));
  painter->setPen(QColor::fromRgba(tint));
  painter->drawText(badge, Qt::AlignCenter, index.data(AppTableModel::MarkRole).toString());

  const QRectF area = badgeTextArea(option, index);
  // The letter's bold font and tint are still set on the painter, so the cell's own font and the
  // ink are put back for the text.
  painter->setFont(option.font);
  painter->setPen(QColor::fromRgba(ui::colors::ink));
  painter->drawText(area, QStyle::visualAlignment(option.direction, Qt::AlignLeading) | Qt::AlignVCenter,
                    option.fontMetrics.elidedText(shownText(index), Qt::ElideRight, int(area.width())));
}

// Saves and restores the painter by itself, so it can be called without any preparation.
void AppTableDelegate::paintCheckBox(QPainter* painter, const QWidget* widget, const QRectF& box, bool checked) {
  const double radius = ui::scaled(widget, kCheckRadius);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  if (checked) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(ui::colors::accent));
    painter->drawRoundedRect(box, radius, radius);
    ui::paintGlyph(*painter, box, ui::Icon::Check, Qt::white, box.height() * 0.7);
  } else {
    const double stroke = ui::scaled(widget, kCheckStroke);
    painter->setPen(QPen(QColor::fromRgba(ui::colors::muted), stroke));
    painter->setBrush(Qt::NoBrush);
    // A stroke is centred on its path; moving in by half of it keeps the empty box's outer edge
    // where the ticked box's is.
    painter->drawRoundedRect(box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius, radius);
  }
  painter->restore();
}

void AppTableDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // The model is not checked here: paint() only gets this far when a kit model named the column's
  // kind.
  const QList<AppRowAction> actions = tableModel(index)->rowActions(index);
  const QList<QRectF> boxes = actionBoxes(option, index);
  painter->setRenderHint(QPainter::Antialiasing);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    const AppRowAction& action = actions.at(i);
    const ButtonLook look = AppButtons::rowIconLook(action.color);
    const double radius = ui::scaled(option.widget, look.radius);
    const double stroke = ui::scaled(option.widget, look.borderWidth);
    // Fill and border are optional in a ButtonLook and are read unchecked, so rowIconLook() has to
    // set both.
    painter->setBrush(*look.fill);
    painter->setPen(QPen(*look.border, stroke));
    painter->drawRoundedRect(boxes.at(i).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius, radius);
    ui::paintGlyph(*painter, boxes.at(i), action.icon, look.content, ui::scaled(option.widget, look.iconPixels));
  }
  // Only the current cell shows the ring, around the action that Enter or Space would trigger.
  if (option.state.testFlag(QStyle::State_HasFocus) && !boxes.isEmpty()) {
    const QRectF ringed = boxes.at(ringedAction(boxes.size()));
    const double radius = ui::scaled(option.widget, AppButtons::rowIconLook(ui::colors::ink).radius);
    ui::paintFocusRing(*painter, option.widget, ringed, radius);
  }
}

qsizetype AppTableDelegate::ringedAction(qsizetype count) const {
  // The remembered index can exceed a shorter row's: 2 gives 0 in a row with one action. It is not
  // overwritten, so going back to a row of three gives 2 again. `count` must be at least 1, or the
  // clamp's bounds would cross; both callers rule out an empty row first.
  return std::clamp<qsizetype>(ringedAction_, 0, count - 1);
}

// Returns true when the key was used up. On false nothing has changed and the caller can give the
// key its ordinary meaning. It requests no repaint, so showing a moved ring is up to the caller.
bool AppTableDelegate::keyPress(const QKeyEvent& key, const QModelIndex& current, Qt::LayoutDirection direction) {
  const AppTableModel* table = tableModel(current);
  if (table == nullptr || table->column(current.column()).kind != AppTableColumn::Kind::Actions ||
      table->rowActions(current).isEmpty()) {
    return false;
  }
  const QList<AppRowAction> actions = table->rowActions(current);
  const qsizetype ringed = ringedAction(actions.size());
  switch (key.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      emit actionTriggered(table->sourceRow(current.row()), actions.at(ringed).id);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      // The actions run in reading order, so Right goes onward only left to right.
      const bool onward = (key.key() == Qt::Key_Right) == (direction == Qt::LeftToRight);
      const qsizetype next = ringed + (onward ? 1 : -1);
      // At either end the arrow is declined instead of wrapping round: with three actions and the
      // last one ringed, going onward would give 3 and returns false.
      if (next < 0 || next >= actions.size()) {
        return false;
      }
      ringedAction_ = next;
      return true;
    }
    default:
      return false;
  }
}

// Acts when the left button is released. Other events go to the base class, but a release in a kit
// table never does, so the base class cannot toggle the check box a second time by its own idea of
// where it is.
bool AppTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
  const AppTableModel* table = tableModel(index);
  if (event->type() != QEvent::MouseButtonRelease || table == nullptr) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  const auto* click = static_cast<QMouseEvent*>(event);
  if (click->button() != Qt::LeftButton) {
    return false;
  }
  const AppTableColumn& column = table->column(index.column());
  if (column.kind == AppTableColumn::Kind::Check && checkBox(option, index).contains(click->position())) {
    const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    // Written through the `model` argument because tableModel() gives a const pointer. The result
    // tells whether the model took the change.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
  if (column.kind == AppTableColumn::Kind::Actions) {
    const QList<QRectF> boxes = actionBoxes(option, index);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      if (boxes.at(i).contains(click->position())) {
        emit actionTriggered(table->sourceRow(index.row()), table->rowActions(index).at(i).id);
        return true;
      }
    }
  }
  // A release beside the box or between the buttons is left unhandled.
  return false;
}

// Gives each action button its own tooltip. Between the buttons, and in columns of other kinds,
// the base class shows the cell's tooltip.
bool AppTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  const AppTableModel* table = tableModel(index);
  if (table != nullptr && event->type() == QEvent::ToolTip &&
      table->column(index.column()).kind == AppTableColumn::Kind::Actions) {
    const QList<QRectF> boxes = actionBoxes(option, index);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      // The event's position and the boxes are both in the viewport's coordinates; only the
      // tooltip itself needs the global position.
      if (boxes.at(i).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), table->rowActions(index).at(i).tooltip, view);
        return true;
      }
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}
