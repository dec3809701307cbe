/*
 * Builds the band as a single row running from the optional back button to the caller's actions.
 * Everything is set up in the constructor from Params; afterwards the accessors give access to the
 * button and the two labels. The titles take the spare width, so the actions end up at the far
 * end.
 */
#include "screens/inventory/stock_ui/stock_page_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/kit_button.h"
#include "ui/shadow.h"
#include "ui/tints.h"

namespace {

BandLook headerBand() {
  return {.stops = {QColor::fromRgba(ui::colors::headerBandStart), QColor::fromRgba(ui::colors::headerBandMiddle),
                    QColor::fromRgba(ui::colors::headerBandEnd)}};
}

}  // namespace

StockPageHeader::StockPageHeader(const Params& params, QWidget* parent)
    : BandFrame(headerBand(), parent),
      title_(new ElidedLabel(params.title, 1, this)),
      subtitle_(new ElidedLabel(params.subtitle, 1, this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 16, 20, 16);
  // Automatic spacing is off because the gaps differ: 10 after the back button, 14 after the tile
  // and 8 before each action. An absent button therefore leaves no gap behind.
  row->setSpacing(0);
  // An empty function means no button at all, and back_ stays null, so callers of backButton()
  // must check it.
  if (params.onBack) {
    back_ = new KitButton(QString(),
                          {.content = Qt::white, .radius = 10, .iconPixels = 20, .minHeight = 38, .mirrorIcon = true},
                          ui::Icon::ArrowLeft, this);
    back_->setAction(params.onBack);
    row->addWidget(back_);
    row->addSpacing(10);
  }
  auto* tile = new IconTile(params.icon,
                            {.side = 40,
                             .radius = 12,
                             .fill = QColor::fromRgba(ui::colors::headerTileStart),
                             .fillEnd = QColor::fromRgba(ui::colors::headerTileEnd),
                             .horizontal = true,
                             .glyph = Qt::white,
                             .glyphPixels = 21},
                            this);
  ui::addGlow(tile, ui::withAlpha(ui::colors::headerTileEnd, 40), QPointF(0, 4), 12);
  row->addWidget(tile);
  row->addSpacing(14);

  auto* titles = new QVBoxLayout;
  titles->setSpacing(2);
  title_->setProperty("role", QStringLiteral("bandTitle"));
  title_->setProperty("tone", QStringLiteral("onBrand"));
  subtitle_->setProperty("role", QStringLiteral("bandNote"));
  subtitle_->setProperty("tone", QStringLiteral("onBandSoft"));
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  row->addLayout(titles, 1);
  for (QWidget* action : params.actions) {
    row->addSpacing(8);
    // Adding an action to the row makes the header its parent, so the header deletes it along with
    // its other children.
    row->addWidget(action);
  }
}
