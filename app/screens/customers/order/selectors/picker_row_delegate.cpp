/*
 * Paints one picker row from the PickerRow that the model returns under kRowRole. The background
 * comes first, then the marks at the ends, and the title and subtitle share the width left between
 * them. Positions are worked out from the start edge and mirrored for right-to-left layouts, while
 * the texts themselves keep their left-to-right order. Lengths are multiplied by the widget's
 * scale, and rowHeight() gives both the size hint and the height that SelectorField reckons with.
 */
#include "screens/customers/order/selectors/picker_row_delegate.h"

#include <QPainter>

#include "l10n/localizer.h"
#include "screens/customers/order/selectors/picker_list_model.h"
#include "ui/colors.h"
#include "ui/icons.h"
#include "ui/look.h"
#include "ui/tints.h"

namespace {

constexpr double kPaddingX = 12;
constexpr double kMarkSide = 22;

struct MarkLook {
  ui::Icon icon;
  QRgb color;
};

// InStock leaves the switch for the neutral cube, so only the other three marks carry a signal
// colour.
MarkLook leadingMark(PickerRow::Mark mark) {
  switch (mark) {
    case PickerRow::Mark::OutOfStock:
      return {ui::Icon::TimesCircle, ui::colors::danger};
    case PickerRow::Mark::LowStock:
      return {ui::Icon::Warning, ui::colors::warning};
    case PickerRow::Mark::Suggested:
      return {ui::Icon::CheckCircle, ui::colors::success};
    case PickerRow::Mark::InStock:
      break;
  }
  return {ui::Icon::Cube, ui::colors::muted};
}

// Draws `text` left to right inside `box`, against its start edge.
void drawData(QPainter* painter, const QRectF& box, const QString& text, bool rightToLeft) {
  QTextOption option(rightToLeft ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  option.setTextDirection(Qt::LeftToRight);
  option.setWrapMode(QTextOption::NoWrap);
  // The text is measured in the painter's current font, so the caller must set the font before
  // calling.
  const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, static_cast<int>(box.width()));
  painter->drawText(box, shown, option);
}

}  // namespace

PickerRowDelegate::PickerRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize PickerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {200, rowHeight(option.widget)};
}

// With a font 17 pixels high at scale 1 this is 17 * 2 + 18 = 52. It needs a real widget, since
// the font is read from it.
int PickerRowDelegate::rowHeight(const QWidget* view) {
  return view->fontMetrics().height() * 2 + static_cast<int>(18 * Look::scaleOf(view));
}

void PickerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto row = index.data(PickerListModel::kRowRole).value<PickerRow>();
  const double scale = Look::scaleOf(option.widget);
  const bool rtl = option.direction == Qt::RightToLeft;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF rect = option.rect;
  // A selected row loses the green of a suggested one, while hovering only darkens whichever fill
  // the row has.
  QColor fill = row.mark == PickerRow::Mark::Suggested ? QColor(0xFFECFDF5) : QColor(ui::colors::surface);
  if (option.state & QStyle::State_Selected) {
    fill = ui::withAlpha(ui::colors::accent, 10);  // the row the arrow keys reached
  } else if (option.state & QStyle::State_MouseOver) {
    fill = fill.darker(104);
  }
  painter->fillRect(rect, fill);
  painter->setPen(QColor(ui::colors::hairline));
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());

  const double pad = kPaddingX * scale;
  const double side = kMarkSide * scale;
  QFont iconFont(ui::Icons::family());
  iconFont.setPixelSize(static_cast<int>(16 * scale));
  const auto drawMark = [&](const MarkLook& look, bool atStart) {
    // The start is on the left except in a right-to-left layout, where the two ends change places.
    const bool left = atStart != rtl;
    const QRectF box(left ? rect.left() + pad : rect.right() - pad - side, rect.center().y() - side / 2, side, side);
    painter->setFont(iconFont);
    painter->setPen(QColor(look.color));
    painter->drawText(box, Qt::AlignCenter, ui::glyph(look.icon));
  };
  drawMark(leadingMark(row.mark), true);
  const bool closing = row.marksBothEnds;
  if (closing) {
    // An in-stock row closes with a green check instead of repeating its cube; the other marks are
    // repeated as they are.
    const bool inStock = row.mark == PickerRow::Mark::InStock;
    drawMark(inStock ? MarkLook{ui::Icon::Check, ui::colors::success} : leadingMark(row.mark), false);
  }

  // At scale 1 the text starts 12 + 22 + 10 = 44 in. A row 380 wide leaves it 380 - 44 - 12 = 324,
  // or 292 when a closing mark takes the same 44 at the end.
  const double textStart = pad + side + 10 * scale;
  const double textEnd = closing ? pad + side + 10 * scale : pad;
  QRectF text(rect.left() + (rtl ? textEnd : textStart), rect.top(), rect.width() - textStart - textEnd, rect.height());
  const double half = text.height() / 2;
  QFont titleFont = option.font;
  titleFont.setWeight(QFont::DemiBold);
  painter->setFont(titleFont);
  painter->setPen(QColor(ui::colors::ink));
  // In a row 52 high the title gets 4 to 26 and the subtitle, below, 26 to 48.
  QRectF titleBox(text.left(), text.top() + 4 * scale, text.width(), half - 4 * scale);
  if (row.mark == PickerRow::Mark::Suggested) {
    const QString badge = Localizer::instance().text(QStringLiteral("suggested"));
    QFont badgeFont = option.font;
    badgeFont.setPixelSize(static_cast<int>(10.5 * scale));
    badgeFont.setWeight(QFont::Bold);
    const double badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badge) + 12 * scale;
    // The title gives way to the badge: in a box 324 wide with a badge of 70, it gets at most 324
    // - 70 - 8 = 246 and is elided beyond that. Adding 0.0 turns the whole-number width into a
    // double, as std::min needs both of one type.
    const double titleWidth = std::min(painter->fontMetrics().horizontalAdvance(row.title) + 0.0,
                                       titleBox.width() - badgeWidth - 8 * scale);
    const double badgeX = rtl ? titleBox.right() - titleWidth - 8 * scale - badgeWidth
                              : titleBox.left() + titleWidth + 8 * scale;
    const QRectF badgeBox(badgeX, titleBox.center().y() - 9 * scale, badgeWidth, 18 * scale);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(ui::colors::success));
    painter->drawRoundedRect(badgeBox, 9 * scale, 9 * scale);
    painter->setFont(badgeFont);
    painter->setPen(QColor(ui::colors::onFill));
    painter->drawText(badgeBox, Qt::AlignCenter, badge);
    // The badge changed the font and pen; drawData() elides and draws the title with whatever is
    // set here.
    painter->setFont(titleFont);
    painter->setPen(QColor(ui::colors::ink));
    // The spare pixel keeps drawData()'s cut to whole pixels from eliding a title that just fits.
    titleBox.setWidth(titleWidth + 1);
    if (rtl) {
      // setWidth() keeps the left edge, so a mirrored title has to be moved back to the right one.
      titleBox.moveRight(text.right());
    }
  }
  drawData(painter, titleBox, row.title, rtl);
  painter->setFont(option.font);
  painter->setPen(QColor(row.alarm ? ui::colors::danger : ui::colors::muted));
  drawData(painter, QRectF(text.left(), text.top() + half, text.width(), half - 4 * scale), row.subtitle, rtl);
  painter->restore();
}
