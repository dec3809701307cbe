/*
 * Draws the cells of the customers table and turns clicks and tooltip requests on them into
 * signals and tips. Painting starts in paint(), which lays down the row background and then picks
 * the drawing for the column, with the wider layouts in helpers that measure from the leading edge
 * through Lane. Clicks and tips find the action buttons by working out the same boxes that were
 * painted, so drawing and hit areas must keep sharing that one calculation. The delegate never
 * changes the model: it reads rows from it and leaves the reaction to whoever receives the
 * signals. The action lists and the status switch are set from outside and apply to all rows
 * alike.
 */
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

constexpr int kCellPadding = 9;  // half the room between columns
constexpr double kActionSize = 28;
constexpr double kActionGap = 4;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kTeal = 0xFF0D9488;
constexpr QRgb kNavy = 0xFF1E3A8A;

// Painting reads from the leading edge: in right-to-left text the cell is mirrored.
class Lane {
 public:
  // `scale` is the zoom the natural sizes below are drawn at.
  Lane(const QRect& cell, Qt::LayoutDirection direction, double scale)
      : cell_(cell.adjusted(int(kCellPadding * scale), 0, -int(kCellPadding * scale), 0)),
        mirrored_(direction == Qt::RightToLeft),
        scale_(scale) {}

  // A natural size at the zoom.
  double n(double natural) const { return natural * scale_; }

  // `width` wide from `offset` past the leading edge, `height` high around `centreY`.
  QRectF at(double offset, double width, double centreY, double height) const {
    // QRect::right() is the last pixel inside the rectangle, one short of the true edge, hence the
    // + 1. A cell from x 0, 100 wide, at zoom 1 is padded to 9..90; a 30 wide item at offset 0
    // then starts at 9 from the left, or at 91 - 30 = 61 when mirrored, which leaves 9 free on
    // either side.
    const double x = mirrored_ ? cell_.right() + 1 - offset - width : cell_.left() + offset;
    return {x, centreY - height / 2, width, height};
  }
  int width() const { return cell_.width(); }
  int centreY() const { return cell_.center().y(); }
  // AlignAbsolute stops Qt from swapping left and right again for a right-to-left painter; the
  // mirroring is already decided here.
  Qt::Alignment leading() const { return (mirrored_ ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute; }

 private:
  QRect cell_;
  bool mirrored_;
  double scale_;
};

// Replaces the alpha of the colour rather than multiplying it, so the result has exactly the given
// opacity. Chips and discs use it for a pale fill under text in the full colour.
QColor tint(QRgb color, double opacity) {
  QColor tinted = QColor::fromRgba(color);
  tinted.setAlphaF(static_cast<float>(opacity));
  return tinted;
}

// The flag may be stored as a boolean or as a number. JSON true does not compare equal to 1, so
// both forms are tested; a string such as "1" does not count.
bool isOutsourced(const CustomerItem& row) {
  const auto& flag = json_values::member(*row.raw, "is_outsourced");
  return flag == nlohmann::ordered_json(true) || (flag.is_number() && flag.get<double>() == 1);
}

// Trimmed, so an address of blanks counts as none. The info icon in the cell and the line in its
// tip both depend on this result.
QString deliveryAddress(const CustomerItem& row) {
  return json_values::textOrEmpty(json_values::member(*row.raw, "delivery_address")).trimmed();
}

// An exact, case-sensitive match on the stored value, not on the text shown. A row without a mode
// is therefore not a delivery and gets the teal building.
bool isDelivery(const CustomerItem& row) {
  return json_values::textOrEmpty(json_values::member(*row.raw, "fulfillment_mode")) == QLatin1String("Delivery");
}

}  // namespace

// The host is also the Qt parent, so the delegate is destroyed with it. The model is kept by
// reference and must outlive the delegate.
CustomersTableDelegate::CustomersTableDelegate(const CustomersTableModel& model, QWidget* host)
    : QStyledItemDelegate(host), model_(model), host_(host) {}

// The two lists are paired by position. Where `enabled` is shorter, the actions past its end count
// as disabled, because value() gives false out of range. No repaint is asked for here, so new
// lists show at the next paint.
void CustomersTableDelegate::setActions(QList<Action> actions, QList<bool> enabled) {
  actions_ = std::move(actions);
  enabled_ = std::move(enabled);
}

// The base class is not called, so the style draws no selection or focus of its own. The selected
// look comes from the model's set of ids, not from the view's selection.
void CustomersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const int row = index.row();
  const CustomerItem& item = model_.row(row);
  // The branches below change pen, brush and font freely; the restore at the end keeps those from
  // leaking into the next cell.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // The paint helpers read the direction back from the painter, so this has to come before them.
  // It also keeps the painted action boxes in line with the hit tests, which use option.direction.
  painter->setLayoutDirection(option.direction);
  // Selected, then under the pointer, then striped.
  QColor background = QColor::fromRgba(ui::colors::surface);
  // The first match wins: a selected row keeps its blue under the pointer, and row 1 is striped
  // while row 0 stays plain.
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
  // Scaling 1 gives the zoom factor itself, which Lane then applies to the natural sizes.
  const Lane lane(option.rect, option.direction, ui::scaled(host_, 1));
  painter->setFont(ui::scaledFont(host_, 13, 500));
  painter->setPen(QColor::fromRgba(ui::colors::ink));
  switch (model_.columnAt(index.column())) {
    case Column::Select: {
      // The same inset of 4 and side of 18 as the select-all box in the header, so the two boxes
      // line up.
      const QRectF box = lane.at(lane.n(4), lane.n(18), lane.centreY(), lane.n(18));
      const bool ticked = model_.isSelected(row);
      painter->setPen(QPen(QColor::fromRgba(ticked ? ui::colors::accent : ui::colors::ringRest), 1.5));
      painter->setBrush(ticked ? QColor::fromRgba(ui::colors::accent) : QColor::fromRgba(ui::colors::surface));
      painter->drawRoundedRect(box, lane.n(4), lane.n(4));
      if (ticked) {
        ui::paintGlyph(*painter, box, ui::Icon::Check, QColor::fromRgba(ui::colors::onFill), lane.n(11));
      }
      break;
    }
    case Column::Name:
      paintName(*painter, option.rect, row);
      break;
    case Column::Contact:
    case Column::Serial: {
      // Phone numbers and serials keep their left-to-right order inside right-to-left text; only
      // their place in the cell is mirrored.
      const QString text = l10n::leftToRight(index.data().toString());
      painter->drawText(lane.at(0, lane.width(), lane.centreY(), lane.n(20)), lane.leading() | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(text, Qt::ElideRight, lane.width()));
      break;
    }
    case Column::Balance:
      // Exactly 0 gets the success colour; any other balance, negative ones included, gets the
      // danger colour.
      paintChip(*painter, option.rect, l10n::leftToRight(index.data().toString()),
                item.balance == 0 ? ui::colors::success : ui::colors::danger, false);
      break;
    case Column::Status:
      // The colour is chosen from the status key, since the text in the cell is translated. With
      // the status switched off the chip turns faint but keeps its arrow.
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
      // The same test as the model uses for the text, so colour and wording agree. It looks at the
      // stored type because the displayed one is translated.
      paintChip(*painter, option.rect, index.data().toString(),
                item.type.toLower().contains(QLatin1String("repairing")) ? ui::colors::repair : kBlue, false);
      break;
    case Column::Actions:
      paintActions(*painter, option.rect);
      break;
  }
  painter->restore();
}

// Draws a disc with the initial, 30 wide, then the name from 40 on, which leaves a gap of 10. An
// empty name gets the letter C.
void CustomersTableDelegate::paintName(QPainter& painter, const QRect& cell, int row) const {
  const CustomerItem& item = model_.row(row);
  const Lane lane(cell, painter.layoutDirection(), ui::scaled(host_, 1));
  const QRgb color = CustomersTableModel::avatarColor(item.name);
  const QRectF disc = lane.at(0, lane.n(30), lane.centreY(), lane.n(30));
  painter.setPen(Qt::NoPen);
  painter.setBrush(tint(color, 0.12));
  painter.drawEllipse(disc);
  painter.setPen(QColor::fromRgba(color));
  painter.setFont(ui::scaledFont(host_, 13, 700));
  painter.drawText(disc, Qt::AlignCenter, item.name.isEmpty() ? QStringLiteral("C") : item.name.left(1).toUpper());
  painter.setPen(QColor::fromRgba(ui::colors::ink));
  painter.setFont(ui::scaledFont(host_, 13, 600));
  // At most 140, less in a narrow column. At zoom 1 a cell of 200 leaves 182 after padding, so the
  // name gets 140; a cell of 150 leaves 132 and the name gets 92 before it is elided.
  const double width = std::min(lane.n(140), lane.width() - lane.n(40));
  painter.drawText(lane.at(lane.n(40), width, lane.centreY(), lane.n(20)), lane.leading() | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(item.name, Qt::ElideRight, static_cast<int>(width)));
}

// Sizes a pill to its text, up to the width of the cell, and centres the text between the end
// paddings. The font must be set before measuring, since the metrics follow the painter's current
// font.
void CustomersTableDelegate::paintChip(QPainter& painter, const QRect& cell, const QString& text, QRgb color,
                                       bool arrow) const {
  const Lane lane(cell, painter.layoutDirection(), ui::scaled(host_, 1));
  painter.setFont(ui::scaledFont(host_, 12, 700));
  const double textWidth = painter.fontMetrics().horizontalAdvance(text);
  const double arrowRoom = lane.n(arrow ? 22 : 10);
  // A text of 50 without an arrow gives 50 + 12 + 10 = 72. The label then loses 10 at each end and
  // keeps 52, so 2 are to spare and rounding does not elide a text that fits. With an arrow the
  // chip is 84 wide and the label again 52.
  const double width = std::min<double>(lane.width(), textWidth + lane.n(12) + arrowRoom);
  const QRectF chip = lane.at(0, width, lane.centreY(), lane.n(26));
  painter.setPen(QPen(tint(color, 0.35), 1));
  painter.setBrush(tint(color, 0.1));
  painter.drawRoundedRect(chip, chip.height() / 2, chip.height() / 2);
  painter.setPen(QColor::fromRgba(color));
  // The wider room belongs to the arrow and lies on the trailing side, which is the left one in
  // right-to-left text.
  const QRectF label = painter.layoutDirection() == Qt::RightToLeft ? chip.adjusted(arrowRoom, 0, -lane.n(10), 0)
                                                                    : chip.adjusted(lane.n(10), 0, -arrowRoom, 0);
  painter.drawText(label, Qt::AlignCenter, painter.fontMetrics().elidedText(text, Qt::ElideRight, int(label.width())));
  if (arrow) {
    // Placed by hand from the edge of the chip rather than through Lane: 12 wide and 6 in from the
    // trailing end, inside the 22 kept free by arrowRoom.
    const QRectF chevron = painter.layoutDirection() == Qt::RightToLeft
                               ? QRectF(chip.left() + lane.n(6), chip.top(), lane.n(12), chip.height())
                               : QRectF(chip.right() - lane.n(18), chip.top(), lane.n(12), chip.height());
    ui::paintGlyph(painter, chevron, ui::Icon::ChevronDown, QColor::fromRgba(color), lane.n(9));
  }
}

// One line with icon and mode, plus a badge below it for outsourced rows. Icon and colour follow
// the stored mode, while `mode` is the text to show, which has a default when nothing is stored.
void CustomersTableDelegate::paintFulfillment(QPainter& painter, const QRect& cell, int row,
                                              const QString& mode) const {
  const CustomerItem& item = model_.row(row);
  const Lane lane(cell, painter.layoutDirection(), ui::scaled(host_, 1));
  const bool outsourced = isOutsourced(item);
  // Makes room for the badge. With the centre at 30 the first line is centred on 20 and covers 11
  // to 29, and the badge is centred on 41 and covers 32 to 50, so 3 remain between them.
  const double firstY = outsourced ? lane.centreY() - lane.n(10) : lane.centreY();
  const bool delivery = isDelivery(item);
  const QRgb color = delivery ? kBlue : kTeal;
  ui::paintGlyph(painter, lane.at(0, lane.n(16), firstY, lane.n(16)), delivery ? ui::Icon::Truck : ui::Icon::Building,
                 QColor::fromRgba(color), lane.n(12));
  painter.setPen(QColor::fromRgba(color));
  painter.setFont(ui::scaledFont(host_, 12, 600));
  const double textWidth = painter.fontMetrics().horizontalAdvance(mode);
  painter.drawText(lane.at(lane.n(22), textWidth + 2, firstY, lane.n(18)), lane.leading() | Qt::AlignVCenter, mode);
  // The same condition as for the address line in helpEvent(), so the icon appears just where the
  // tip has an address to show.
  if (delivery && !deliveryAddress(item).isEmpty()) {
    // The text starts at 22, so 28 plus its width puts the icon 6 past its end.
    ui::paintGlyph(painter, lane.at(lane.n(28) + textWidth, lane.n(14), firstY, lane.n(14)), ui::Icon::InfoCircle,
                   QColor::fromRgba(kBlue), lane.n(11));
  }
  if (outsourced) {
    painter.setFont(ui::scaledFont(host_, 10, 700));
    const QString badge = QStringLiteral("Outsourced");
    const double badgeWidth = painter.fontMetrics().horizontalAdvance(badge) + lane.n(12);
    const QRectF box = lane.at(0, badgeWidth, lane.centreY() + lane.n(11), lane.n(18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(ui::colors::repair, 0.12));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(QColor::fromRgba(ui::colors::repair));
    painter.drawText(box, Qt::AlignCenter, badge);
    ui::paintGlyph(painter, lane.at(badgeWidth + lane.n(6), lane.n(14), lane.centreY() + lane.n(11), lane.n(14)),
                   ui::Icon::InfoCircle, QColor::fromRgba(ui::colors::repair), lane.n(11));
  }
}

// Centres the date alone, or moves it up by 9 to fit the name of who booked below it. The name is
// elided to the cell.
void CustomersTableDelegate::paintDate(QPainter& painter, const QRect& cell, int row, const QString& date) const {
  const Lane lane(cell, painter.layoutDirection(), ui::scaled(host_, 1));
  const QString bookedBy = CustomersTableModel::bookedBy(model_.row(row));
  const double dateY = bookedBy.isEmpty() ? lane.centreY() : lane.centreY() - lane.n(9);
  painter.setPen(QColor::fromRgba(ui::colors::ink));
  painter.setFont(ui::scaledFont(host_, 12, 600));
  painter.drawText(lane.at(0, lane.width(), dateY, lane.n(18)), lane.leading() | Qt::AlignVCenter, l10n::leftToRight(date));
  if (!bookedBy.isEmpty()) {
    ui::paintGlyph(painter, lane.at(0, lane.n(14), lane.centreY() + lane.n(10), lane.n(14)), ui::Icon::IdBadge,
                   QColor::fromRgba(kNavy), lane.n(10));
    painter.setPen(QColor::fromRgba(kNavy));
    painter.setFont(ui::scaledFont(host_, 11, 600));
    // The badge icon is 14 wide; 18 leaves a gap of 4. The same indent is taken off the width so
    // that the name ends at the cell's padding.
    const double indent = lane.n(18);
    painter.drawText(lane.at(indent, lane.width() - indent, lane.centreY() + lane.n(10), lane.n(16)),
                     lane.leading() | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(bookedBy, Qt::ElideRight, int(lane.width() - indent)));
  }
}

// The single source of the button positions for painting, clicks and tips. Boxes are 28 wide at a
// step of 32, so three start at 0, 32 and 64 and need 92 at zoom 1. The count is not checked
// against the cell width, so boxes can run past a narrow column.
QList<QRectF> CustomersTableDelegate::actionBoxes(const QRect& cell, int count, Qt::LayoutDirection direction) const {
  const Lane lane(cell, direction, ui::scaled(host_, 1));
  QList<QRectF> boxes;
  for (int i = 0; i < count; ++i) {
    boxes << lane.at(lane.n(i * (kActionSize + kActionGap)), lane.n(kActionSize), lane.centreY(), lane.n(kActionSize));
  }
  return boxes;
}

void CustomersTableDelegate::paintActions(QPainter& painter, const QRect& cell) const {
  const QList<QRectF> boxes = actionBoxes(cell, static_cast<int>(actions_.size()), painter.layoutDirection());
  for (qsizetype i = 0; i < actions_.size(); ++i) {
    // value() rather than [] because the enabled list may be shorter than the actions; a missing
    // entry draws as disabled, just as a click on it is ignored.
    const QRgb color = enabled_.value(i) ? actions_[i].color : ui::colors::faint;
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(color, 0.1));
    painter.drawRoundedRect(boxes[i], boxes[i].height() / 3.5, boxes[i].height() / 3.5);
    ui::paintGlyph(painter, boxes[i], actions_[i].icon, QColor::fromRgba(color), boxes[i].height() / 2);
  }
}

// Acts on the release of a button and hands other events to the base class. True means the click
// is used up, even where no signal is sent: on a disabled status, a disabled action or the gap
// between two buttons.
bool CustomersTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) {
  if (event->type() != QEvent::MouseButtonRelease || !index.isValid()) {
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }
  // The cast relies on the type check above. The position is in the same view coordinates as
  // option.rect, so it can be tested against the boxes directly.
  const QPointF point = static_cast<QMouseEvent*>(event)->position();
  const int row = index.row();
  switch (model_.columnAt(index.column())) {
    case Column::Select:
      // The whole cell answers, not just the painted box, which gives a larger target.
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

// Tips for the actions and fulfillment cells are built here. Other columns go to the base class,
// which asks the model for its tooltip role; that is where the tip on the name comes from.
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
        // Whether the action is enabled is not asked, so a greyed button still explains itself.
        if (boxes[i].contains(event->pos())) {
          tip = actions_[i].tooltip;
        }
      }
      break;
    }
    case Column::Fulfillment: {
      QStringList lines;
      // A row can be both delivered and outsourced; its tip then has two lines, the address first
      // and the vendor below.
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
  // Moving from a button to the gap beside it yields an empty tip, and hiding it keeps the old one
  // from lingering over the wrong place.
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(event->globalPos(), tip, view);
  }
  return true;
}
