/*
 * Lays out one result as an icon beside a column of label, value and optional extra line. The
 * highlight flag decides everything that differs in looks: a filled tile takes white text, a
 * larger icon and the larger value role, a light one takes dark text with the icon in the
 * content's own colour. All of it happens once in the constructor, so a changed result needs a new
 * tile.
 */
#include "result_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "bidi_text.h"
#include "calc_colors.h"
#include "calc_look.h"
#include "ui/elided_label.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

ResultTile::ResultTile(const Content& content, QWidget* parent)
    : TintedBox(content.highlight ? filled(content.color) : light(content.color), parent),
      content_(content),
      value_(new FitLabel(content.value, this)) {
  const bool lit = content.highlight;
  const QColor onTile = lit ? QColor::fromRgba(calc_colors::white) : QColor::fromRgba(calc_colors::heading);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(12);
  const TileLook iconLook{.side = lit ? 40.0 : 34.0,
                          .radius = 10,
                          .fill = lit ? ui::withAlpha(calc_colors::white, 20) : ui::withAlpha(content.color, 14),
                          .glyph = lit ? onTile : QColor::fromRgba(content.color),
                          .glyphPixels = lit ? 20.0 : 17.0};
  row->addWidget(new IconTile(content.icon, iconLook, this), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* label = new ElidedLabel(content.label, 2, this);
  label->setProperty("role", "fineStrong");
  calc_look::setTextColor(label, lit ? ui::withAlpha(calc_colors::white, 85) : QColor::fromRgba(calc_colors::slate));
  column->addWidget(label);
  value_->setProperty("role", lit ? "kpiValue" : "statValue");
  calc_look::setTextColor(value_, onTile);
  // Adds direction marks to the text itself, so the label's text may differ from content().value
  // when compared directly.
  calc_look::keepLeftToRight(value_);
  column->addWidget(value_);
  if (content.sub) {
    auto* sub = new BidiText(*content.sub, "fine", this);
    calc_look::setTextColor(sub, lit ? ui::withAlpha(calc_colors::white, 85) : ui::towardBlack(content.color, 10));
    column->addWidget(sub);
  }
  // Takes up spare height below the texts, so they stay at the top, level with the icon, when the
  // tile is stretched.
  column->addStretch(1);
  row->addLayout(column, 1);
}
