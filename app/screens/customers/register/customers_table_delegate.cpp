#include "screens/customers/register/customers_table_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "core/json_values.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/register/customers_table_model.h"
#include "ui/colors.h"
#include "ui/painting.h"

namespace {

using Column = CustomersTableModel::Column;

constexpr int kPadding = 9;  // half the room between columns
constexpr double kActionSize = 28;
constexpr double kActionGap = 4;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kNavy = 0xFF1E3A8A;
constexpr QRgb kOrange = 0xFFEA580C;

// Painting reads from the leading edge: in right-to-left text the cell is mirrored.
class Lane {
 public:
  Lane(const QRect& cell, Qt::LayoutDirection direction)
      : cell_(cell.adjusted(kPadding, 0, -kPadding, 0)), mirrored_(direction == Qt::RightToLeft) {}

  // `width` wide from `offset` past the leading edge, `height` high around `centreY`.
  QRectF at(double offset, double width, double centreY, double height) const {
    const double x = mirrored_ ? cell_.right() + 1 - offset - width : cell_.left() + offset;
    return {x, centreY - height / 2, width, height};
  }
  int width() const { return cell_.width(); }
  int centreY() const { return cell_.center().y(); }
  Qt::Alignment leading() const { return (mirrored_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute; }

 private:
  QRect cell_;
  bool mirrored_;
};

QColor tint(QRgb color, double opacity) {
  QColor tinted = QColor::fromRgba(color);
  tinted.setAlphaF(static_cast<float>(opacity));
  return tinted;
}

bool isOutsourced(const CustomerItem& row) {
  const auto& flag = json_values::member(*row.raw, "is_outsourced");
  return flag == nlohmann::ordered_json(true) || (flag.is_number() && flag.get<double>() == 1);
}

QString deliveryAddress(const CustomerItem& row) {
  return json_values::textOrEmpty(json_values::member(*row.raw, "delivery_address")).trimmed();
}

bool isDelivery(const CustomerItem& row) {
  return json_values::textOrEmpty(json_values::member(*row.raw, "fulfillment_mode")) == QLatin1String("Delivery");
}

}  // namespace

CustomersTableDelegate::CustomersTableDelegate(const CustomersTableModel& model, QWidget* host)
    : QStyledItemDelegate(host), model_(model), host_(host) {}

void CustomersTableDelegate::setActions(QList<Action> actions, QList<bool> enabled) {
  actions_ = std::move(actions);
  enabled_ = std::move(enabled);
}

QSize CustomersTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize natural = QStyledItemDelegate::sizeHint(option, index);
  switch (model_.columnAt(index.column())) {
    case Column::Select:
      return {44, 60};
    case Column::Name:
      return {200, 60};
    case Column::Actions:
      return {static_cast<int>(actions_.size() * (kActionSize + kActionGap)) + 2 * kPadding, 60};
    case Column::Fulfillment:
      return {170, 60};
    case Column::Status:
      return {140, 60};
    default:
      return {std::max(natural.width() + 2 * kPadding + 24, 110), 60};
  }
}

void CustomersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const int row = index.row();
  const CustomerItem& item = model_.row(row);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setLayoutDirection(option.direction);
  // Selected, then under the pointer, then striped.
  QColor background = QColor::fromRgba(ui::colors::surface);
  if (model_.isSelected(row)) {
    background = QColor(0xDB, 0xEA, 0xFE);
  } else if (option.state & QStyle::State_MouseOver) {
    background = QColor(0xF1, 0xF5, 0xF9);
  } else if (row % 2 == 1) {
    background = QColor(0xFA, 0xFB, 0xFD);
  }
  painter->fillRect(option.rect, background);
  painter->setPen(QColor::fromRgba(ui::colors::hairline));
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  const Lane lane(option.rect, option.direction);
  painter->setFont(ui::scaledFont(host_, 13, 500));
  painter->setPen(QColor::fromRgba(ui::colors::ink));
  switch (model_.columnAt(index.column())) {
    case Column::Select: {
      const QRectF box = lane.at(4, 18, lane.centreY(), 18);
      const bool ticked = model_.isSelected(row);
      painter->setPen(QPen(QColor::fromRgba(ticked ? ui::colors::accent : ui::colors::ringRest), 1.5));
      painter->setBrush(ticked ? QColor::fromRgba(ui::colors::accent) : QColor::fromRgba(ui::colors::surface));
      painter->drawRoundedRect(box, 4, 4);
      if (ticked) {
        ui::paintGlyph(*painter, box, ui::Icon::Check, QColor::fromRgba(ui::colors::onFill), 11);
      }
      break;
    }
    case Column::Name:
      paintName(*painter, option.rect, row);
      break;
    case Column::Contact:
    case Column::Serial: {
      const QString text = l10n::leftToRight(index.data().toString());
      painter->drawText(lane.at(0, lane.width(), lane.centreY(), 20), lane.leading() | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(text, Qt::ElideRight, lane.width()));
      break;
    }
    case Column::Balance:
      paintChip(*painter, option.rect, l10n::leftToRight(index.data().toString()),
                item.balance == 0 ? ui::colors::success : ui::colors::danger, false);
      break;
    case Column::Status:
      paintChip(*painter, option.rect, index.data().toString(),
                statusEnabled_ ? CustomersTableModel::statusColor(model_.shownStatus(row)) : ui::colors::faint, true);
      break;
    case Column::Fulfillment:
      paintFulfillment(*painter, option.rect, row, index.data().toString());
      break;
    case Column::Date:
      paintDate(*painter, option.rect, row, index.data().toString());
      break;
    case Column::Type:
      paintChip(*painter, option.rect, index.data().toString(),
                item.type.toLower().contains(QLatin1String("repairing")) ? kOrange : kBlue, false);
      break;
    case Column::Actions:
      paintActions(*painter, option.rect);
      break;
  }
  painter->restore();
}

void CustomersTableDelegate::paintName(QPainter& painter, const QRect& cell, int row) const {
  const CustomerItem& item = model_.row(row);
  const Lane lane(cell, painter.layoutDirection());
  const QRgb color = CustomersTableModel::avatarColor(item.name);
  const QRectF disc = lane.at(0, 30, lane.centreY(), 30);
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint(color, 0.12));
  painter.drawEllipse(disc);
  painter.setPen(QColor::fromRgba(color));
  painter.setFont(ui::scaledFont(host_, 13, 700));
  painter.drawText(disc, Qt::AlignCenter, item.name.isEmpty() ? QStringLiteral("C") : item.name.left(1).toUpper());
  painter.setPen(QColor::fromRgba(ui::colors::ink));
  painter.setFont(ui::scaledFont(host_, 13, 600));
  const double width = std::min(140, lane.width() - 40);
  painter.drawText(lane.at(40, width, lane.centreY(), 20), lane.leading() | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(item.name, Qt::ElideRight, static_cast<int>(width)));
}

void CustomersTableDelegate::paintChip(QPainter& painter, const QRect& cell, const QString& text, QRgb color,
                                       bool arrow) const {
  const Lane lane(cell, painter.layoutDirection());
  painter.setFont(ui::scaledFont(host_, 12, 700));
  const double textWidth = painter.fontMetrics().horizontalAdvance(text);
  const double arrowRoom = arrow ? 22 : 10;
  const double width = std::min<double>(lane.width(), textWidth + 10 + arrowRoom + 2);
  const QRectF chip = lane.at(0, width, lane.centreY(), 26);
  painter.setPen(QPen(tint(color, 0.35), 1));
  painter.setBrush(tint(color, 0.1));
  painter.drawRoundedRect(chip, 13, 13);
  painter.setPen(QColor::fromRgba(color));
  const QRectF label = painter.layoutDirection() == Qt::RightToLeft ? chip.adjusted(arrowRoom, 0, -10, 0)
                                                                    : chip.adjusted(10, 0, -arrowRoom, 0);
  painter.drawText(label, Qt::AlignCenter, painter.fontMetrics().elidedText(text, Qt::ElideRight, int(label.width())));
  if (arrow) {
    const QRectF chevron = painter.layoutDirection() == Qt::RightToLeft
                               ? QRectF(chip.left() + 6, chip.top(), 12, chip.height())
                               : QRectF(chip.right() - 18, chip.top(), 12, chip.height());
    ui::paintGlyph(painter, chevron, ui::Icon::ChevronDown, QColor::fromRgba(color), 9);
  }
}

void CustomersTableDelegate::paintFulfillment(QPainter& painter, const QRect& cell, int row,
                                              const QString& mode) const {
  const CustomerItem& item = model_.row(row);
  const Lane lane(cell, painter.layoutDirection());
  const bool outsourced = isOutsourced(item);
  const double firstY = outsourced ? lane.centreY() - 10 : lane.centreY();
  const bool delivery = isDelivery(item);
  const QRgb color = delivery ? kBlue : kTeal;
  ui::paintGlyph(painter, lane.at(0, 16, firstY, 16), delivery ? ui::Icon::Truck : ui::Icon::Building,
                 QColor::fromRgba(color), 12);
  painter.setPen(QColor::fromRgba(color));
  painter.setFont(ui::scaledFont(host_, 12, 600));
  const double textWidth = painter.fontMetrics().horizontalAdvance(mode);
  painter.drawText(lane.at(22, textWidth + 2, firstY, 18), lane.leading() | Qt::AlignVCenter, mode);
  if (delivery && !deliveryAddress(item).isEmpty()) {
    ui::paintGlyph(painter, lane.at(28 + textWidth, 14, firstY, 14), ui::Icon::InfoCircle, QColor::fromRgba(kBlue),
                   11);
  }
  if (outsourced) {
    painter.setFont(ui::scaledFont(host_, 10, 700));
    const QString badge = QStringLiteral("Outsourced");
    const double badgeWidth = painter.fontMetrics().horizontalAdvance(badge) + 12;
    const QRectF box = lane.at(0, badgeWidth, lane.centreY() + 11, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(kOrange, 0.12));
    painter.drawRoundedRect(box, 9, 9);
    painter.setPen(QColor::fromRgba(kOrange));
    painter.drawText(box, Qt::AlignCenter, badge);
    ui::paintGlyph(painter, lane.at(badgeWidth + 6, 14, lane.centreY() + 11, 14), ui::Icon::InfoCircle,
                   QColor::fromRgba(kOrange), 11);
  }
}

void CustomersTableDelegate::paintDate(QPainter& painter, const QRect& cell, int row, const QString& date) const {
  const Lane lane(cell, painter.layoutDirection());
  const QString bookedBy = CustomersTableModel::bookedBy(model_.row(row));
  const double dateY = bookedBy.isEmpty() ? lane.centreY() : lane.centreY() - 9;
  painter.setPen(QColor::fromRgba(ui::colors::ink));
  painter.setFont(ui::scaledFont(host_, 12, 600));
  painter.drawText(lane.at(0, lane.width(), dateY, 18), lane.leading() | Qt::AlignVCenter, l10n::leftToRight(date));
  if (!bookedBy.isEmpty()) {
    ui::paintGlyph(painter, lane.at(0, 14, lane.centreY() + 10, 14), ui::Icon::IdBadge, QColor::fromRgba(kNavy), 10);
    painter.setPen(QColor::fromRgba(kNavy));
    painter.setFont(ui::scaledFont(host_, 11, 600));
    painter.drawText(lane.at(18, lane.width() - 18, lane.centreY() + 10, 16), lane.leading() | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(bookedBy, Qt::ElideRight, lane.width() - 18));
  }
}

QList<QRectF> CustomersTableDelegate::actionBoxes(const QRect& cell, int count, Qt::LayoutDirection direction) {
  const Lane lane(cell, direction);
  QList<QRectF> boxes;
  for (int i = 0; i < count; ++i) {
    boxes << lane.at(i * (kActionSize + kActionGap), kActionSize, lane.centreY(), kActionSize);
  }
  return boxes;
}

void CustomersTableDelegate::paintActions(QPainter& painter, const QRect& cell) const {
  const QList<QRectF> boxes = actionBoxes(cell, static_cast<int>(actions_.size()), painter.layoutDirection());
  for (qsizetype i = 0; i < actions_.size(); ++i) {
    const QRgb color = enabled_.value(i) ? actions_[i].color : ui::colors::faint;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(color, 0.1));
    painter.drawRoundedRect(boxes[i], 8, 8);
    ui::paintGlyph(painter, boxes[i], actions_[i].icon, QColor::fromRgba(color), 14);
  }
}

bool CustomersTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || !index.isValid()) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  const QPointF point = static_cast<QMouseEvent*>(event)->position();
  const int row = index.row();
  switch (model_.columnAt(index.column())) {
    case Column::Select:
      emit selectToggled(row);
      return true;
    case Column::Name:
      emit nameClicked(row);
      return true;
    case Column::Status:
      if (statusEnabled_) {
        emit statusClicked(row, option.rect);
      }
      return true;
    case Column::Actions: {
      const QList<QRectF> boxes = actionBoxes(option.rect, static_cast<int>(actions_.size()), option.direction);
      for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes[i].contains(point) && enabled_.value(i)) {
          emit actionClicked(row, actions_[i].id);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool CustomersTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
  if (!index.isValid()) {
    return false;
  }
  const CustomerItem& item = model_.row(index.row());
  QString tip;
  switch (model_.columnAt(index.column())) {
    case Column::Actions: {
      const QList<QRectF> boxes = actionBoxes(option.rect, static_cast<int>(actions_.size()), option.direction);
      for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes[i].contains(event->pos())) {
          tip = actions_[i].tooltip;
        }
      }
      break;
    }
    case Column::Fulfillment: {
      QStringList lines;
      if (isDelivery(item) && !deliveryAddress(item).isEmpty()) {
        lines << QStringLiteral("Address: ") + deliveryAddress(item);
      }
      if (isOutsourced(item)) {
        const QString vendor = json_values::textOrEmpty(json_values::member(*item.raw, "vendor_name"));
        lines << (vendor.isEmpty() ? QStringLiteral("Unknown Vendor") : vendor);
      }
      tip = lines.join(QLatin1Char('\n'));
      break;
    }
    default:
      return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPos(), tip, view);
  }
  return true;
}
