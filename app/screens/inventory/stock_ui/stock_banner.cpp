/*
 * Lays the icon and the wrapping text side by side, deriving fill, border, icon and text shades
 * from the one colour passed in.
 */
#include "screens/inventory/stock_ui/stock_banner.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/icon_tile.h"
#include "ui/tints.h"

StockBanner::StockBanner(const QString& text, ui::Icon icon, QRgb color, QWidget* parent)
    : DecoratedFrame({.fill = ui::withAlpha(color, 8), .border = ui::withAlpha(color, 30), .radius = 12}, parent),
      text_(new QLabel(text, this)) {
  text_->setWordWrap(true);
  text_->setProperty("role", QStringLiteral("noteStrong"));
  // Starting from the label's own palette keeps its other colour roles; only the text colour is
  // replaced.
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, ui::towardBlack(color, 35));
  text_->setPalette(palette);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(10);
  // Top alignment keeps the icon at the first lines when the text wraps.
  row->addWidget(new IconTile(icon, {.side = 18, .glyph = QColor::fromRgba(color), .glyphPixels = 18}, this), 0,
                 Qt::AlignTop);
  row->addWidget(text_, 1);
}
