/*
 * Builds the whole table in the constructor: a heading line, then one TintedBox per row with its
 * labels laid out inside. Headings and data texts both come from cellText, so they share alignment
 * and sizing. The data labels are also kept in cells_, by row and column, which is where cell
 * later reads a text back.
 */
#include "simple_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "calc_colors.h"
#include "calc_look.h"
#include "l10n/left_to_right.h"
#include "tinted_box.h"
#include "ui/tints.h"

namespace {

QLabel* cellText(const QString& text, const char* role, QColor color, QWidget* parent) {
  QLabel* cell = calc_look::label(text, role, color, parent);
  calc_look::keepLeftToRight(cell);
  cell->setAlignment(Qt::AlignCenter);
  // Ignoring the text's own width leaves the equal stretch factors to set the columns, so a long
  // text in one row can't push its cells out of line with the others.
  cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return cell;
}

}  // namespace

SimpleTable::SimpleTable(const QStringList& header, const QList<QStringList>& rows, std::optional<int> highlightRow,
                         QRgb color, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->setContentsMargins(8, 0, 8, 4);
  for (const QString& title : header) {
    head->addWidget(cellText(title, "tableHeading", QColor::fromRgba(calc_colors::slate), this), 1);
  }
  column->addLayout(head);
  for (int r = 0; r < rows.size(); ++r) {
    // An empty highlightRow equals no index, so no row is highlighted.
    const bool highlighted = highlightRow == r;
    TintLook look{.fill = Qt::transparent, .radius = 8};
    if (highlighted) {
      look = {.fill = ui::withAlpha(color, 10), .border = ui::withAlpha(color, 45), .radius = 8};
    } else if (r % 2 == 1) {
      look.fill = QColor::fromRgba(calc_colors::track);
    }
    auto* band = new TintedBox(look, this);
    auto* line = new QHBoxLayout(band);
    line->setContentsMargins(8, 7, 8, 7);
    QList<QLabel*> labels;
    for (const QString& text : rows.at(r)) {
      QLabel* cell = cellText(text, highlighted ? "noteStrong" : "cell",
                              QColor::fromRgba(highlighted ? color : calc_colors::heading), band);
      line->addWidget(cell, 1);
      labels.append(cell);
    }
    cells_.append(labels);
    column->addWidget(band);
  }
}

// Row 0 is the first data row, not the header. Both indexes must exist.
QString SimpleTable::cell(int row, int column) const {
  return l10n::withoutLeftToRightMarks(cells_.at(row).at(column)->text());
}
