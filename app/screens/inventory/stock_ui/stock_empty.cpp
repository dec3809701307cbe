/*
 * Stacks the icon over the wrapped text and leaves any spare height below them.
 */
#include "screens/inventory/stock_ui/stock_empty.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/icon_tile.h"

StockEmpty::StockEmpty(const QString& text, ui::Icon icon, QWidget* parent)
    : QWidget(parent), text_(new QLabel(text, this)) {
  text_->setProperty("role", QStringLiteral("note"));
  text_->setProperty("tone", QStringLiteral("muted"));
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 18, 0, 18);
  column->setSpacing(6);
  column->addWidget(
      new IconTile(icon, {.side = 28, .glyph = QColor::fromRgba(ui::colors::faint), .glyphPixels = 28}, this), 0,
      Qt::AlignHCenter);
  // Added without an alignment, unlike the icon, so the label spans the full width and wraps and
  // centres its text within that.
  column->addWidget(text_);
  // Given more height than it needs, the content stays at the top.
  column->addStretch();
}
