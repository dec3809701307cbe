/*
 * Loads the shop's totals without blocking and keeps one widget on view: a spinner while the load
 * runs, then the figures or a message. The constructor calls reload(), which clears the stored
 * outcome and starts the load; the answer goes to show(), which stores it, swaps the widget
 * through replaceContent() and emits loaded().
 */
#include "screens/dashboard/business_overview.h"

#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/dashboard/dashboard_charts_view.h"
#include "screens/dashboard/dashboard_stats_row.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "ui/busy_spinner.h"

BusinessOverview::BusinessOverview(ApiService& api, CurrencyProvider& currency, QWidget* parent)
    : QWidget(parent), api_(api), currency_(currency), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("businessOverview"));
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(16);
  reload();
}

void BusinessOverview::reload() {
  outcome_.reset();
  replaceContent(new BusySpinner(100));
  // Raised for each load and copied into its callback. If a second reload() comes while load 1 is
  // still running, the member is 2, so the late answer of load 1 fails the comparison and is
  // dropped.
  const quint64 generation = ++generation_;
  QCoro::Task<TotalsOutcome> loading = DashboardTotals::load(api_);
  // Only the latest load shows, and only while the overview lives.
  QCoro::connect(std::move(loading), this, [this, generation](const TotalsOutcome& outcome) {
    if (generation == generation_) {
      show(outcome);
    }
  });
}

void BusinessOverview::show(const TotalsOutcome& outcome) {
  outcome_ = outcome;
  switch (outcome.kind) {
    case TotalsOutcome::Kind::Figures: {
      auto* figures = new QWidget;
      auto* column = new QVBoxLayout(figures);
      column->setContentsMargins(0, 0, 0, 0);
      column->setSpacing(16);
      column->addWidget(new DashboardStatsRow(outcome.record, currency_, figures));
      column->addWidget(new DashboardChartsView(outcome.record, figures));
      replaceContent(figures);
      break;
    }
    case TotalsOutcome::Kind::NoShop:
      replaceContent(new StockEmpty(l10n::text("dash_no_shop"), ui::Icon::Building));
      break;
    case TotalsOutcome::Kind::NoData:
      replaceContent(new StockEmpty(l10n::text("dash_no_data"), ui::Icon::BarChart));
      break;
    case TotalsOutcome::Kind::Offline:
      replaceContent(new StockEmpty(l10n::text("dash_offline"), ui::Icon::Cloud));
      break;
    case TotalsOutcome::Kind::ServerFailed:
      replaceContent(new StockEmpty(l10n::text("server_failed"), ui::Icon::Warning));
      break;
  }
  // Sent after the swap, so a receiver finds outcome() set and the new content in place.
  emit loaded();
}

void BusinessOverview::replaceContent(QWidget* content) {
  if (content_) {
    // Deletion waits for the event loop; content_ is a QPointer, so a widget already destroyed
    // reads as null here.
    content_->deleteLater();
  }
  content_ = content;
  content->setParent(this);
  layout_->addWidget(content);
}
