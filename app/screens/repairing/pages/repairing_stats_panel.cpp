/*
 * Loads today's figures once and swaps a spinner for them. The constructor puts the spinner into a
 * stacked layout and starts the fetch; its result goes to present, which builds the tiles and the
 * latest jobs, adds them as a second page and switches to it. Until then the three getters for
 * those parts give null.
 */
#include "screens/repairing/pages/repairing_stats_panel.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/repairing/pages/recent_entries_box.h"
#include "screens/repairing/pages/repair_stat_tile.h"
#include "screens/repairing/repair_stats.h"
#include "screens/state/currency_provider.h"
#include "ui/busy_spinner.h"
#include "ui/colors.h"

namespace {

// 60 pixels above and below the spinner.
constexpr double kSpinnerBand = 60 * 2 + 28;

}  // namespace

RepairingStatsPanel::RepairingStatsPanel(ApiService& api, CurrencyProvider& currency, QWidget* parent)
    : QWidget(parent), currency_(currency), stack_(new QStackedLayout(this)) {
  // The first widget added to a QStackedLayout becomes the current one, so the spinner shows at
  // once. It must stay first, because isLoading takes index 0 to mean loading.
  stack_->addWidget(new BusySpinner(kSpinnerBand));
  // The figures load outside the panel: they reach it only while it lives.
  QCoro::connect(RepairStats::fetch(api), this, [this](const RepairStats& stats) { present(stats); });
}

bool RepairingStatsPanel::isLoading() const { return stack_->currentIndex() == 0; }

// Meant to run once per panel: a second call would add another page and leave the earlier one
// hidden in the stack.
void RepairingStatsPanel::present(const RepairStats& stats) {
  // The currency is read when the figures arrive, not when the panel is made. The tile and the
  // list share this one symbol, and a later change does not reach them.
  const QString symbol = currency_.currency();
  count_ = new RepairStatTile({.title = l10n::text("todays_customers"),
                               .value = l10n::leftToRight(QString::number(stats.todayCount)),
                               .icon = ui::Icon::Users,
                               .start = ui::colors::jobsTileStart,
                               .end = ui::colors::jobsTileEnd});
  amount_ = new RepairStatTile({.title = l10n::text("todays_amount"),
                                .value = l10n::leftToRight(RepairStats::amountText(stats.todayAmount, symbol)),
                                .icon = ui::Icon::Money,
                                .start = ui::colors::amountTileStart,
                                .end = ui::colors::amountTileEnd});
  recent_ = new RecentEntriesBox(stats.recent, symbol);
  auto* figures = new QWidget;
  auto* column = new QVBoxLayout(figures);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  // Equal stretches give the two tiles the same share of the width.
  tiles->addWidget(count_, 1);
  tiles->addWidget(amount_, 1);
  column->addLayout(tiles);
  column->addWidget(recent_);
  column->addStretch();
  stack_->addWidget(figures);
  stack_->setCurrentWidget(figures);
}
