/*
 * Assembles small stateless widgets out of layouts, tinted boxes and icon tiles. The row builders
 * override the size policies of the widgets they are given, so that layout stretch rather than
 * content decides the widths. The coloured elements derive their fills and text shades from the
 * one accent passed in. Widgets handed in become children of the returned element and are deleted
 * with it.
 */
#include "calc_elements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "bidi_text.h"
#include "calc_colors.h"
#include "calc_look.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "tinted_box.h"
#include "ui/elided_label.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace calc_elements {

QWidget* fieldLabel(const QString& text) {
  auto* label = new ElidedLabel(text, 1);
  label->setProperty("role", "label");
  label->setProperty("tone", "text");
  return label;
}

// When flex is not empty it needs an entry for each child, as it is read by the child's index.
QWidget* fieldRow(const QList<QWidget*>& children, const QList<int>& flex) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (qsizetype i = 0; i < children.size(); ++i) {
    // An ignored width hint keeps a long text from widening its field, so the shares alone count:
    // flex {2, 1} in 310 pixels leaves 300 after the gap, split into 200 and 100. The vertical
    // policy stays the child's own.
    children.at(i)->setSizePolicy(QSizePolicy::Ignored, children.at(i)->sizePolicy().verticalPolicy());
    layout->addWidget(children.at(i), flex.isEmpty() ? 1 : flex.at(i), Qt::AlignTop);
  }
  return row;
}

QWidget* tileRow(const QList<QWidget*>& tiles) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (QWidget* tile : tiles) {
    // Expanding in height, with no alignment given below, lets a short tile fill the row, whose
    // height the tallest tile sets; fieldRow aligns to the top instead.
    tile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    layout->addWidget(tile, 1);
  }
  return row;
}

QWidget* eyeHeading(const QString& text, QRgb color, ui::Icon icon) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(8);
  auto* chip = new TintedBox({.fill = ui::withAlpha(color, 12), .radius = 10});
  auto* chipRow = new QHBoxLayout(chip);
  chipRow->setContentsMargins(8, 4, 10, 4);
  chipRow->setSpacing(6);
  chipRow->addWidget(new IconTile(icon, {.side = 16, .glyph = QColor::fromRgba(color), .glyphPixels = 14}));
  chipRow->addWidget(calc_look::label(text, "label", QColor::fromRgba(color)));
  layout->addWidget(chip);
  auto* line = new TintedBox({.fill = ui::withAlpha(color, 35), .radius = 0});
  line->setFixedHeight(2);
  // The stretch gives the line all the width that the chip leaves.
  layout->addWidget(line, 1);
  return row;
}

QWidget* infoNote(const QString& text, QRgb color, ui::Icon icon) {
  auto* note = new TintedBox(TintedBox::light(color));
  auto* layout = new QHBoxLayout(note);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(10);
  // The sentence can wrap to several lines; top alignment keeps the icon beside the first one.
  layout->addWidget(new IconTile(icon, {.side = 20, .glyph = QColor::fromRgba(color), .glyphPixels = 17}), 0,
                    Qt::AlignTop);
  // BidiText rather than a plain label, because it turns the ltr marks in the text into runs that
  // hold their direction.
  auto* sentence = new BidiText(text, "caption");
  calc_look::setTextColor(sentence, ui::towardBlack(color, 35));
  layout->addWidget(sentence, 1);
  return note;
}

QWidget* emptyResult() {
  auto* box = new TintedBox({.fill = QColor::fromRgba(calc_colors::track),
                             .border = QColor::fromRgba(calc_colors::dialRule)});
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 28, 16, 28);
  layout->setSpacing(8);
  layout->addWidget(new IconTile(ui::Icon::Pencil, {.side = 36, .glyph = QColor::fromRgba(calc_colors::idleBar),
                                                    .glyphPixels = 28}),
                    0, Qt::AlignHCenter);
  auto* text = calc_look::label(l10n::text("oc_enter_values"), "note", QColor::fromRgba(calc_colors::slate));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  layout->addWidget(text);
  return box;
}

// To keep the child across recomputations, mark the returned card with CalcBody::keepAcross and
// not the child: replace() checks only the widgets it was handed.
QWidget* sectionCard(const QString& title, ui::Icon icon, QWidget* child) {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(PosUi::sectionTitle(title, icon));
  layout->addWidget(child);
  return PosUi::card(content, std::nullopt, QMargins(16, 14, 16, 16));
}

}  // namespace calc_elements
