/*
 * Puts a caller's widget under a header row of icon, titles and an optional trailing widget, all
 * inside the shared card frame. The panel creates the header parts itself, while the child and the
 * trailing widget come from the caller and become the panel's children once the layout holds them.
 */
#include "screens/inventory/stock_ui/stock_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

StockPanel::StockPanel(const Params& params, QWidget* parent)
    : DecoratedFrame(StockUi::card(), parent), title_(new ElidedLabel(params.title, 1, this)) {
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(new IconTile(params.icon,
                                 {.side = 30,
                                  .radius = 9,
                                  .fill = ui::withAlpha(params.color, 12),
                                  .glyph = QColor::fromRgba(params.color),
                                  .glyphPixels = 17},
                                 this));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  title_->setProperty("role", QStringLiteral("panelTitle"));
  title_->setProperty("tone", QStringLiteral("ink"));
  titles->addWidget(title_);
  // With no subtitle the label is not created, so subtitle_ is not assigned here and the title
  // takes no extra row.
  if (!params.subtitle.isEmpty()) {
    subtitle_ = new ElidedLabel(params.subtitle, 1, this);
    subtitle_->setProperty("role", QStringLiteral("fine"));
    subtitle_->setProperty("tone", QStringLiteral("faint"));
    titles->addWidget(subtitle_);
  }
  // The stretch lets the titles absorb the spare width, which keeps a trailing widget at the end
  // of the header.
  header->addLayout(titles, 1);
  if (params.trailing) {
    header->addWidget(params.trailing);
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(params.padding);
  layout->setSpacing(12);
  layout->addLayout(header);
  // The content takes the height the panel is given beyond its own; content that cannot
  // grow stays under the header and the room is left below it.
  if (params.child != nullptr) {
    layout->addWidget(params.child, 1);
  }
  layout->addStretch();
}
