/*
 * Paints a menu row by hand from natural sizes that are scaled to the widget at each use. The
 * selected, hovered, focused and collapsed states choose what paintEvent draws, in the order
 * background, focus ring, icon and, when expanded, label and chevron. Pointer events and
 * setSelected only change a flag and ask for a repaint. The right-to-left layout is mirrored by
 * hand, through separate coordinates for the icon, the text and the chevron.
 */
#include "screens/home/sidebar_tile.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/colors.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// Natural sizes: the row, the room above and below it, the icon's square and glyph.
constexpr double kRowHeight = 46;
constexpr double kRowMargin = 3;
constexpr double kIconBox = 32;
constexpr double kGlyph = 17;
constexpr double kPadding = 7;
constexpr double kGap = 12;

}  // namespace

SidebarTile::SidebarTile(ui::Icon icon, const QString& label, bool selected, bool collapsed, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), selected_(selected), collapsed_(collapsed) {
  setText(label);
  setAccessibleName(label);
  // Expanded, the label is already on the row, so the tooltip is left empty.
  setToolTip(collapsed ? label : QString());
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  KeyActivation::install(this);
}

void SidebarTile::setSelected(bool selected) {
  if (selected_ != selected) {
    selected_ = selected;
    update();
  }
}

QSize SidebarTile::sizeHint() const {
  // Before scaling, a collapsed tile is 32 + 2 * 7 = 46 wide and an expanded one asks for 200; the
  // height is 46 + 2 * 3 = 52 in both cases.
  return {ui::scaledPixels(this, collapsed_ ? kIconBox + 2 * kPadding : 200),
          ui::scaledPixels(this, kRowHeight + 2 * kRowMargin)};
}

QSize SidebarTile::minimumSizeHint() const {
  // Even an expanded tile may shrink to the icon's width of 46; the label is then elided rather
  // than forcing the sidebar wider.
  return {ui::scaledPixels(this, kIconBox + 2 * kPadding), sizeHint().height()};
}

void SidebarTile::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void SidebarTile::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void SidebarTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto px = [this](double natural) { return ui::scaled(this, natural); };
  // The margin belongs to the widget but not to the painted row, which leaves a gap between
  // neighbouring tiles.
  const QRectF row = QRectF(rect()).adjusted(0, px(kRowMargin), 0, -px(kRowMargin));
  const bool rtl = layoutDirection() == Qt::RightToLeft;

  // The focus lights a row as the pointer does, and rings it, the selected row too.
  const bool lit = hovered_ || hasFocus();
  painter.setPen(Qt::NoPen);
  if (selected_) {
    QLinearGradient fill(row.topLeft(), row.topRight());
    fill.setColorAt(0, QColor::fromRgba(ui::colors::headerTileStart));
    fill.setColorAt(1, QColor::fromRgba(ui::colors::headerTileEnd));
    ui::paintSoftShadow(painter, row, px(12), ui::withAlpha(ui::colors::headerTileStart, 22), {0, px(3)}, px(10));
    painter.setBrush(fill);
    painter.drawRoundedRect(row, px(12), px(12));
  } else if (lit) {
    painter.setBrush(ui::withAlpha(ui::colors::surface, 7));
    painter.drawRoundedRect(row, px(12), px(12));
  }
  if (hasFocus()) {
    // A pen is centred on its path, so the ring is drawn half its width further in; otherwise its
    // outer half would fall outside the row.
    const double ring = px(1.5);
    painter.setPen(QPen(ui::withAlpha(ui::colors::surface, 70), ring));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(row.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), px(12), px(12));
    // The pen is switched off again, or the icon's square below would get an outline too.
    painter.setPen(Qt::NoPen);
  }

  const QColor content = selected_ || lit ? QColor(Qt::white) : ui::withAlpha(ui::colors::surface, 62);
  const double box = px(kIconBox);
  // Collapsed, the square is centred; expanded, it sits one padding in from the reading side's
  // edge.
  const double iconX = collapsed_ ? row.center().x() - box / 2 : (rtl ? row.right() - px(kPadding) - box
                                                                      : row.left() + px(kPadding));
  const QRectF iconBox(iconX, row.center().y() - box / 2, box, box);
  painter.setBrush(selected_ ? ui::withAlpha(ui::colors::surface, 18) : ui::withAlpha(ui::colors::surface, 6));
  painter.drawRoundedRect(iconBox, px(9), px(9));
  ui::paintGlyph(painter, iconBox, icon_, content, px(kGlyph));
  if (collapsed_) {
    return;
  }

  // Only a selected row gives up room for the chevron; it also sets the width of the mark's box
  // further down.
  const double chevron = selected_ ? px(18) : 0;
  // Before scaling the text starts at 7 + 32 + 12 = 51. A row 200 wide leaves 200 - 51 - 7 = 142
  // for the label, or 124 when selected. Right to left, the same two insets swap sides.
  const double textStart = px(kPadding) + box + px(kGap);
  QRectF textBox = row.adjusted(textStart, 0, -(px(kPadding) + chevron), 0);
  if (rtl) {
    textBox = row.adjusted(px(kPadding) + chevron, 0, -textStart, 0);
  }
  painter.setFont(ui::scaledFont(this, 14, selected_ ? 700 : 500));
  painter.setPen(content);
  // Elided with the font set just above, as the selected row's heavier weight makes the same label
  // wider.
  const QString label = painter.fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(textBox.width()));
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeading, label);
  if (selected_) {
    const QRectF mark = rtl ? QRectF(row.left() + px(kPadding), row.top(), chevron, row.height())
                            : QRectF(row.right() - px(kPadding) - chevron, row.top(), chevron, row.height());
    ui::paintGlyph(painter, mark, rtl ? ui::Icon::ChevronLeft : ui::Icon::ChevronRight, content, px(11));
  }
}
