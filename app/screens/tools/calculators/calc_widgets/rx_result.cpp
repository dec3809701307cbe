/*
 * Turns a prescription into a tile of three centred cells, with an optional line for the exact
 * values. cellTexts decides what each cell says, then the constructor builds the title row, the
 * cells with thin rules between them, and the exact line if there is one. The primary flag
 * switches the colours and the value size throughout. The value labels are kept in cell order so
 * that cells can read them back.
 */
#include "rx_result.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "bidi_text.h"
#include "calc_colors.h"
#include "calc_look.h"
#include "kit/calc_format.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "math/zoduza_math.h"
#include "ui/fit_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace {

const QString kNone = QStringLiteral("\u2014");

// Always gives three texts, which the constructor's loop relies on when it reads them by index.
QStringList cellTexts(const std::optional<Rx>& rx) {
  if (!rx) {
    return {kNone, kNone, kNone};
  }
  // A cylinder this close to zero, of either sign, would round to 0.00 at two decimals: 0.004
  // counts as none, 0.25 does not. The axis goes with it, since an axis means nothing without a
  // cylinder.
  if (std::fabs(rx->cyl) < 0.005) {
    return {fD(rx->sph), kNone, kNone};
  }
  return {fD(rx->sph), fD(rx->cyl), QString::fromStdString(ZoduzaMath::fmtAxis(rx->axis)) + QStringLiteral("°")};
}

}  // namespace

RxResult::RxResult(const Content& content, QWidget* parent)
    : TintedBox(content.primary ? filled(content.color) : light(content.color), parent) {
  const bool lit = content.primary;
  const QColor strong = lit ? QColor::fromRgba(calc_colors::white) : QColor::fromRgba(calc_colors::heading);
  const QColor soft = lit ? ui::withAlpha(calc_colors::white, 80) : QColor::fromRgba(calc_colors::slate);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 14);
  column->setSpacing(10);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(new IconTile(content.icon, {.side = 20, .glyph = lit ? strong : QColor::fromRgba(content.color),
                                                  .glyphPixels = 16},
                                   this));
  titleRow->addWidget(calc_look::label(content.title, "panelTitle", strong, this), 1);
  if (content.trailing) {
    // Adding the widget to the layout also makes it a child of this tile, which then deletes it.
    titleRow->addWidget(content.trailing);
  }
  column->addLayout(titleRow);

  auto* cellsRow = new QHBoxLayout;
  cellsRow->setSpacing(0);
  const char* keys[] = {"oc_sph_short", "oc_cyl_short", "oc_axis_short"};
  const QStringList texts = cellTexts(content.rx);
  for (int i = 0; i < 3; ++i) {
    // Rules stand between cells only, so three cells get two of them.
    if (i > 0) {
      auto* rule = new TintedBox({.fill = lit ? ui::withAlpha(calc_colors::white, 30)
                                              : ui::withAlpha(content.color, 25),
                                  .radius = 0},
                                 this);
      rule->setFixedWidth(1);
      cellsRow->addWidget(rule);
    }
    auto* cell = new QVBoxLayout;
    cell->setContentsMargins(10, 0, 10, 0);
    cell->setSpacing(2);
    auto* caption = calc_look::label(l10n::text(keys[i]), "fineStrong", soft, this);
    caption->setAlignment(Qt::AlignCenter);
    cell->addWidget(caption);
    auto* value = new FitLabel(texts.at(i), this);
    value->setProperty("role", lit ? "kpiValue" : "statValue");
    calc_look::setTextColor(value, strong);
    calc_look::keepLeftToRight(value);
    // Has to come after keepLeftToRight, which sets the alignment to the reading side.
    value->setAlignment(Qt::AlignCenter);
    cell->addWidget(value);
    values_.append(value);
    cellsRow->addLayout(cell, 1);
  }
  column->addLayout(cellsRow);

  if (content.exact) {
    auto* rule = new TintedBox({.fill = lit ? ui::withAlpha(calc_colors::white, 30) : ui::withAlpha(content.color, 25),
                                .radius = 0},
                               this);
    rule->setFixedHeight(1);
    column->addWidget(rule);
    // The text is cut first and then wrapped as left to right, so that the numbers keep their
    // order inside a sentence that may run the other way.
    QString exact = rxText(*content.exact);
    exact.remove(QStringLiteral(" DS"));
    auto* line = new BidiText(l10n::text("oc_exact", QStringList{ltr(exact)}), "fine", this);
    calc_look::setTextColor(line, soft);
    column->addWidget(line);
  }
}

QStringList RxResult::cells() const {
  QStringList shown;
  for (const FitLabel* value : values_) {
    // The marks added by keepLeftToRight are taken off again, so callers get the plain numbers or
    // the dash.
    shown.append(l10n::withoutLeftToRightMarks(value->text()));
  }
  return shown;
}
