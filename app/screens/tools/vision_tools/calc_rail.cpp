/*
 * Shows calculators in a scrolling list, grouped under category headers. setEntries builds a
 * complete new list, refills items_ and counts_ to match and then swaps it into the scroll area.
 * selectedItem and scrollToSelected work on those items, so they answer for the entries set last.
 * An item's activation is passed on as the rail's own signal, and setEntries marks as selected the
 * item whose id it is given.
 */
#include "calc_rail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "calc_rail_item.h"
#include "calc_widgets/calc_look.h"
#include "calc_widgets/tinted_box.h"
#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/clear_scroll_area.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

CalcRail::CalcRail(QWidget* parent) : QWidget(parent), scroll_(new ClearScrollArea(new QWidget)) {
  // Tab leaves the rail for the panel rather than walking through every item first.
  scroll_->setFocusPolicy(Qt::NoFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(PosUi::card(scroll_, std::nullopt, QMargins(6, 8, 6, 8)));
}

void CalcRail::setEntries(const std::vector<CalcInfo>& entries, const QString& selectedId) {
  // These pointers belong to the list that is deleted below, so they are dropped before the new
  // items are collected.
  items_.clear();
  counts_.clear();
  noMatch_ = entries.empty();
  list_ = new QWidget;
  list_->setProperty("kind", QStringLiteral("transparent"));
  auto* column = new QVBoxLayout(list_);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  if (noMatch_) {
    column->addWidget(noMatchNote());
  }
  // Each pass handles one run of neighbouring entries with the same category. Entries must
  // therefore arrive sorted by category: A, A, B gives headers counting 2 and 1, whereas A, B, A
  // would give three headers, two of them for A.
  for (auto group = entries.begin(); group != entries.end();) {
    const CalcCategory category = group->category;
    const auto end = std::find_if(group, entries.end(), [&](const CalcInfo& info) { return info.category != category; });
    const int count = static_cast<int>(end - group);
    counts_.append(count);
    column->addWidget(groupHeader(category, count));
    // Moves group up to end, which is where the outer loop takes up the next category.
    for (; group != end; ++group) {
      auto* item = new CalcRailItem(*group, group->id == selectedId);
      connect(item, &CalcRailItem::activated, this, &CalcRail::activated);
      column->addWidget(item);
      items_.append(item);
    }
  }
  column->addStretch(1);
  // The old list goes with the scroll area's content.
  delete scroll_->takeWidget();
  scroll_->setWidget(list_);
}

// Null when no item is selected, for instance when the chosen id is not among the entries last
// set.
CalcRailItem* CalcRail::selectedItem() const {
  const auto found = std::find_if(items_.begin(), items_.end(), [](const CalcRailItem* item) { return item->isSelected(); });
  return found == items_.end() ? nullptr : *found;
}

void CalcRail::scrollToSelected() {
  CalcRailItem* item = selectedItem();
  if (!item) {
    return;
  }
  // Gives the list its size and lays it out now; right after setEntries the items would otherwise
  // not have their final positions.
  list_->adjustSize();
  const int top = item->mapTo(list_, QPoint(0, 0)).y();
  // Places the item about 30 percent down the view, so that some of what precedes it shows. With
  // top at 500 and a view 400 high the value is 500 - 120 = 380; the scroll bar limits values
  // outside its range, so an early item just leaves the list at its top.
  scroll_->verticalScrollBar()->setValue(top - static_cast<int>(0.3 * scroll_->viewport()->height()));
}

QWidget* CalcRail::groupHeader(CalcCategory category, int count) const {
  const QRgb color = calc_look::categoryColor(category);
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, 12, 8, 4);
  row->setSpacing(8);
  row->addWidget(new IconTile(calc_look::categoryIcon(category),
                              {.side = 18, .glyph = QColor::fromRgba(color), .glyphPixels = 15}));
  // Upper case is applied after translation, to the wording shown rather than to the key.
  auto* label = calc_look::label(Localizer::instance().text(QLatin1String(labelKey(category))).toUpper(), "fine",
                                 QColor::fromRgba(color));
  QFont font = label->font();
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  label->setFont(font);
  // The label takes the spare width, which moves the count to the row's end.
  row->addWidget(label, 1);
  auto* badge = new TintedBox({.fill = ui::withAlpha(color, 12), .radius = 8});
  auto* badgeRow = new QHBoxLayout(badge);
  badgeRow->setContentsMargins(7, 1, 7, 1);
  auto* number = calc_look::label(QString::number(count), "fine", QColor::fromRgba(color));
  number->setObjectName(QStringLiteral("railGroupCount"));
  badgeRow->addWidget(number);
  row->addWidget(badge);
  return header;
}

// Stands in for the groups when setEntries is given no entries.
QWidget* CalcRail::noMatchNote() const {
  auto* note = new QWidget;
  auto* column = new QVBoxLayout(note);
  column->setContentsMargins(12, 40, 12, 40);
  column->setSpacing(10);
  column->addWidget(new IconTile(ui::Icon::Search, {.side = 40, .glyph = QColor::fromRgba(ui::colors::muted),
                                                    .glyphPixels = 32}),
                    0, Qt::AlignHCenter);
  auto* text = calc_look::label(l10n::text("oc_no_match"), "note", QColor::fromRgba(ui::colors::muted));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  column->addWidget(text);
  return note;
}
