#include "widgets/app_table_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/painting.h"
#include "ui/tints.h"
#include "widgets/app_buttons.h"
#include "widgets/app_table.h"
#include "widgets/app_table_model.h"

namespace {

constexpr double kCheckSide = 18;
constexpr double kCheckRadius = 4;
constexpr double kCheckStroke = 2;
constexpr double kActionGap = 6;

}  // namespace

const AppTableModel* AppTableDelegate::tableModel(const QModelIndex& index) {
  return qobject_cast<const AppTableModel*>(index.model());
}

QRect AppTableDelegate::content(const QStyleOptionViewItem& option, const QModelIndex& index) {
  return AppTable::cellContent(option.widget, option.rect, index.column(), index.model()->columnCount());
}

QRectF AppTableDelegate::checkBox(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const double side = ui::scaled(option.widget, kCheckSide);
  const QRect area = content(option, index);
  const bool rightToLeft = option.direction == Qt::RightToLeft;
  return {rightToLeft ? area.right() + 1 - side : area.left(), area.center().y() - side / 2 + 0.5, side, side};
}

QList<QRectF> AppTableDelegate::actionBoxes(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const AppTableModel* model = tableModel(index);
  if (model == nullptr) {
    return {};
  }
  const AppTableColumn& column = model->column(index.column());
  const double side = ui::scaled(option.widget, AppButtons::rowIconLook(ui::colors::ink).minHeight);
  const double gap = ui::scaled(option.widget, kActionGap);
  const QRect area = content(option, index);
  const auto count = static_cast<double>(column.actions.size());
  const double total = count * side + std::max(0.0, count - 1) * gap;
  const Qt::Alignment across = QStyle::visualAlignment(option.direction, column.alignment & Qt::AlignHorizontal_Mask);
  double x = area.left();
  if (across & Qt::AlignRight) {
    x = area.right() + 1 - total;
  } else if (across & Qt::AlignHCenter) {
    x = area.center().x() - total / 2;
  }
  QList<QRectF> boxes;
  for (qsizetype i = 0; i < column.actions.size(); ++i) {
    // The first action is read first: at the start edge of the group.
    const qsizetype place = option.direction == Qt::RightToLeft ? column.actions.size() - 1 - i : i;
    boxes << QRectF(x + static_cast<double>(place) * (side + gap), area.center().y() - side / 2 + 0.5, side, side);
  }
  return boxes;
}

void AppTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  if (option.state & QStyle::State_Selected) {
    painter->fillRect(option.rect, ui::withAlpha(ui::colors::accent, 8));
  }
  const double rule = ui::scaled(option.widget, 1);
  painter->fillRect(QRectF(option.rect.left(), option.rect.bottom() + 1 - rule, option.rect.width(), rule),
                    QColor::fromRgba(ui::colors::hairline));
  const AppTableModel* model = tableModel(index);
  const AppTableColumn::Kind kind = model != nullptr ? model->column(index.column()).kind : AppTableColumn::Kind::Text;
  if (kind == AppTableColumn::Kind::Check) {
    paintCheck(painter, option, index);
  } else if (kind == AppTableColumn::Kind::Actions) {
    paintActions(painter, option, index);
  } else {
    const QRect area = content(option, index);
    // A number column's cells are numbers, amounts or codes: they read left to right in
    // a right-to-left table too ("-1.25", not "1.25-").
    const bool numbers = model != nullptr && bool(model->column(index.column()).number);
    const QString shown = index.data(Qt::DisplayRole).toString();
    const QString text = numbers ? l10n::leftToRight(shown) : shown;
    const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    painter->setFont(option.font);
    painter->setPen(QColor::fromRgba(ui::colors::ink));
    painter->drawText(area, QStyle::visualAlignment(option.direction, alignment) | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
  }
  painter->restore();
}

void AppTableDelegate::paintCheck(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QRectF box = checkBox(option, index);
  const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
  const double radius = ui::scaled(option.widget, kCheckRadius);
  painter->setRenderHint(QPainter::Antialiasing);
  if (checked) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(ui::colors::accent));
    painter->drawRoundedRect(box, radius, radius);
    ui::paintGlyph(*painter, box, ui::Icon::Check, Qt::white, box.height() * 0.7);
    return;
  }
  const double stroke = ui::scaled(option.widget, kCheckStroke);
  painter->setPen(QPen(QColor::fromRgba(ui::colors::muted), stroke));
  painter->setBrush(Qt::NoBrush);
  painter->drawRoundedRect(box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius, radius);
}

void AppTableDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const AppTableColumn& column = tableModel(index)->column(index.column());
  const QList<QRectF> boxes = actionBoxes(option, index);
  painter->setRenderHint(QPainter::Antialiasing);
  for (qsizetype i = 0; i < boxes.size(); ++i) {
    const AppRowAction& action = column.actions.at(i);
    const ButtonLook look = AppButtons::rowIconLook(action.color);
    const double radius = ui::scaled(option.widget, look.radius);
    const double stroke = ui::scaled(option.widget, look.borderWidth);
    painter->setBrush(*look.fill);
    painter->setPen(QPen(*look.border, stroke));
    painter->drawRoundedRect(boxes.at(i).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2), radius, radius);
    ui::paintGlyph(*painter, boxes.at(i), action.icon, look.content, ui::scaled(option.widget, look.iconPixels));
  }
}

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
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
  if (column.kind == AppTableColumn::Kind::Actions) {
    const QList<QRectF> boxes = actionBoxes(option, index);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      if (boxes.at(i).contains(click->position())) {
        emit actionTriggered(table->sourceRow(index.row()), column.actions.at(i).id);
        return true;
      }
    }
  }
  return false;
}

bool AppTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  const AppTableModel* table = tableModel(index);
  if (table != nullptr && event->type() == QEvent::ToolTip &&
      table->column(index.column()).kind == AppTableColumn::Kind::Actions) {
    const QList<QRectF> boxes = actionBoxes(option, index);
    for (qsizetype i = 0; i < boxes.size(); ++i) {
      if (boxes.at(i).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), table->column(index.column()).actions.at(i).tooltip, view);
        return true;
      }
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}
