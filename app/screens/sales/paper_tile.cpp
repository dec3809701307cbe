/*
 * Shows one paper width as a checkable button made partly of child widgets and partly of painting.
 * The constructor lays out an empty room for the glyph, two labels and a tick; paintEvent draws
 * the outline behind them and the glyph inside that room, so the layout decides where the glyph
 * lands. The checked state drives both halves: toggled shows or hides the tick, and paintEvent
 * picks colours and line width from isChecked.
 */
#include "screens/sales/paper_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/key_activation.h"
#include "ui/painting.h"
#include "ui/tints.h"

namespace {

// The glyph's natural height; its width follows the roll, 80 mm to 24 px.
constexpr double kGlyphHeight = 30;
// A 58 mm roll gives a glyph 17.4 px wide.
constexpr double kGlyphPerMm = 24.0 / 80;
// Wider than the 24 px glyph of an 80 mm roll and the same for each tile, so the texts of tiles
// stacked in a column start at one line.
constexpr double kGlyphRoom = 40;
constexpr double kRadius = 14;

}  // namespace

PaperTile::PaperTile(int paperMm, const QString& hint, QWidget* parent)
    : QAbstractButton(parent),
      paperMm_(paperMm),
      glyphRoom_(new QWidget),
      tick_(new IconTile(ui::Icon::CheckCircle, {.side = 20, .glyph = QColor::fromRgba(ui::colors::accent),
                                                 .glyphPixels = 18})) {
  // A tile keeps only its own state; making one choice exclude the others is up to whoever groups
  // the tiles.
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setObjectName(QStringLiteral("paper%1").arg(paperMm));
  // The layout belongs to the tile, so widgets created without a parent become the tile's
  // children, and are deleted with it, once they are added.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 12, 12);
  row->setSpacing(8);
  glyphRoom_->setFixedSize(ui::scaledPixels(this, kGlyphRoom), ui::scaledPixels(this, kGlyphHeight));
  row->addWidget(glyphRoom_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* width = new QLabel(QString::number(paperMm) + QStringLiteral(" mm"));
  width->setProperty("role", QStringLiteral("panelTitle"));
  width->setProperty("tone", QStringLiteral("ink"));
  texts->addWidget(width);
  auto* note = new QLabel(hint);
  note->setWordWrap(true);
  note->setProperty("role", QStringLiteral("note"));
  note->setProperty("tone", QStringLiteral("muted"));
  texts->addWidget(note);
  row->addLayout(texts, 1);
  row->addWidget(tick_, 0, Qt::AlignTop);
  // Hidden by hand because a new button starts unchecked and toggled fires only on a change.
  tick_->setVisible(false);
  connect(this, &QAbstractButton::toggled, tick_, &QWidget::setVisible);
  KeyActivation::install(this);
}

void PaperTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool chosen = isChecked();
  const double radius = ui::scaled(this, kRadius);
  painter.setPen(QPen(QColor::fromRgba(chosen ? ui::colors::accent : ui::colors::fieldBorder),
                      ui::scaled(this, chosen ? 2 : 1)));
  painter.setBrush(chosen ? ui::withAlpha(ui::colors::accent, 6) : QColor::fromRgba(ui::colors::surface));
  // A chosen outline is 2 wide at zoom 1 and reaches 1 beyond its path, so the rectangle is drawn
  // in by 1 to keep the stroke inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);

  // The roll's glyph, centred in its room.
  const double glyphWidth = ui::scaled(this, paperMm_ * kGlyphPerMm);
  const double glyphHeight = ui::scaled(this, kGlyphHeight);
  // The room is a direct child, so its geometry is already in this painter's coordinates, and it
  // follows the layout when that is mirrored.
  const QRectF room = glyphRoom_->geometry();
  const QRectF glyph(room.center().x() - glyphWidth / 2, room.center().y() - glyphHeight / 2, glyphWidth, glyphHeight);
  const QColor ink = QColor::fromRgba(chosen ? ui::colors::accent : ui::colors::faint);
  painter.setPen(QPen(ink, ui::scaled(this, 1.5)));
  painter.setBrush(QColor::fromRgba(ui::colors::surface));
  painter.drawRoundedRect(glyph, ui::scaled(this, 3), ui::scaled(this, 3));
  // Printed lines on the paper.
  const double inset = glyphWidth * 0.2;
  for (int line = 1; line <= 3; ++line) {
    // Dividing by 4.5 puts the lines of a 30 px glyph at about 6.7, 13.3 and 20, leaving a larger
    // blank at the foot.
    const double y = glyph.top() + glyphHeight * line / 4.5;
    painter.drawLine(QPointF(glyph.left() + inset, y), QPointF(glyph.right() - inset, y));
  }
  if (hasFocus()) {
    const double ring = ui::scaled(this, 2);
    ui::paintFocusRing(painter, this, QRectF(rect()).adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2), radius);
  }
}
