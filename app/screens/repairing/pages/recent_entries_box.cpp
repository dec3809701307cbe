/*
 * Turns job records into a titled card of short entries. The constructor passes each record
 * through RepairStats::entry, keeps the three texts in entries_ and builds the row from that same
 * list, so what entries() reports and what is drawn agree. The box is filled once: later jobs need
 * a new box.
 */
#include "screens/repairing/pages/recent_entries_box.h"

#include <algorithm>
#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/repairing/repair_stats.h"
#include "ui/colors.h"
#include "ui/icon_tile.h"
#include "ui/tints.h"

namespace {

// One job: a check mark, then its name, its serial and its days and amount.
QWidget* entryRow(const QStringList& lines) {
  auto* row = new QFrame;
  row->setProperty("kind", QStringLiteral("recentEntry"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(10);
  // A radius of 13 on a side of 26 makes the tile a circle. The top alignment keeps it level with
  // the name when the texts wrap onto more lines.
  layout->addWidget(new IconTile(ui::Icon::Check, {.side = 26,
                                                   .radius = 13,
                                                   .fill = ui::withAlpha(ui::colors::success, 14),
                                                   .glyph = QColor::fromRgba(ui::colors::success),
                                                   .glyphPixels = 13}),
                    0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  const char* roles[] = {"noteStrong", "note", "fine"};
  const char* tones[] = {"ink", "muted", "muted"};
  // The two arrays are read by the same index and must stay equally long. The bound is the shorter
  // of the texts and the roles: two texts give two labels, and a fourth text would be left out.
  for (qsizetype line = 0; line < std::min<qsizetype>(lines.size(), std::size(roles)); ++line) {
    auto* label = new QLabel(lines[line]);
    label->setWordWrap(true);
    label->setProperty("role", QString::fromLatin1(roles[line]));
    label->setProperty("tone", QString::fromLatin1(tones[line]));
    texts->addWidget(label);
  }
  layout->addLayout(texts, 1);
  return row;
}

}  // namespace

RecentEntriesBox::RecentEntriesBox(const nlohmann::ordered_json& recent, const QString& currency, const QDate& today,
                                   QWidget* parent)
    : QWidget(parent) {
  auto* body = new QWidget;
  auto* list = new QVBoxLayout(body);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(10);
  for (const nlohmann::ordered_json& record : recent) {
    const RepairStats::Entry shown = RepairStats::entry(record, currency, today);
    entries_.append({shown.name, shown.serial, shown.details});
    list->addWidget(entryRow(entries_.last()));
  }
  // A null or empty list runs the loop zero times, so entries_ being empty is the test for showing
  // the note.
  if (entries_.isEmpty()) {
    list->addWidget(new StockEmpty(l10n::text("no_recent_entries_found"), ui::Icon::InfoCircle));
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new StockPanel(
      {.title = l10n::text("recent_entries"), .icon = ui::Icon::History, .color = ui::colors::navy, .child = body}));
}

