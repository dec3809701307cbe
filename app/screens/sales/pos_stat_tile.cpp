/*
 * Lays out an icon beside a caption and a figure once, in the constructor; after that only the
 * figure's label stays reachable, through valueLabel().
 */
#include "screens/sales/pos_stat_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

// The value is passed through leftToRight before the label gets it, so code setting a new text
// through valueLabel() must convert it itself.
PosStatTile::PosStatTile(QRgb color, ui::Icon icon, const QString& label, const QString& value, QWidget* parent)
    : DecoratedFrame({.fill = QColor::fromRgba(ui::colors::surface),
                      .border = QColor::fromRgba(ui::colors::fieldBorder),
                      .radius = 14},
                     parent),
      value_(new FitLabel(l10n::leftToRight(value), this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(10);
  row->addWidget(new IconTile(
      icon,
      {.side = 36, .radius = 10, .fill = ui::withAlpha(color, 12), .glyph = QColor::fromRgba(color), .glyphPixels = 19},
      this));
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* caption = new ElidedLabel(label, 1, this);
  caption->setProperty("role", QStringLiteral("fineStrong"));
  caption->setProperty("tone", QStringLiteral("muted"));
  value_->setProperty("role", QStringLiteral("statValue"));
  value_->setProperty("tone", QStringLiteral("heading"));
  value_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
  column->addWidget(caption);
  column->addWidget(value_);
  // The stretch of 1 gives the text column the width left beside the icon, which is the room the
  // figure has to fit into.
  row->addLayout(column, 1);
}
