/*
 * Shows four KPI cards from its own copy of the record and builds them again when the currency
 * changes, so a new symbol needs no new load of the totals. The constructor lays down an empty
 * column and calls build(); the currencyChanged signal calls it again, and each call replaces the
 * whole grid.
 */
#include "screens/dashboard/dashboard_stats_row.h"

#include <QVBoxLayout>
#include <QLocale>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_grid.h"
#include "screens/inventory/stock_ui/stock_kpi_card.h"
#include "screens/state/currency_provider.h"
#include "ui/colors.h"

DashboardStatsRow::DashboardStatsRow(const KpiRecord& record, CurrencyProvider& currency, QWidget* parent)
    : QWidget(parent), record_(record), currency_(currency) {
  setObjectName(QStringLiteral("dashboardStatsRow"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  build();
  connect(&currency_, &CurrencyProvider::currencyChanged, this, &DashboardStatsRow::build);
}

QString DashboardStatsRow::money(double amount) {
  // A fixed locale keeps the separators the same whatever the app's language: 1234.5 gives
  // 1,234.50.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(amount, 'f', 2);
}

void DashboardStatsRow::build() {
  if (grid_) {
    grid_->deleteLater();
  }
  // Emptied along with the grid, or cards() would give the old cards together with the new.
  cards_.clear();
  const QString symbol = currency_.currency();
  const auto amount = [&symbol](double value) { return symbol + QLatin1Char(' ') + money(value); };
  const QString debtors = QString::number(record_.debtorCount);
  // With 3 debtors the pending card's last text is "3" and the word for debtors; with none it is
  // an empty string. Growth gets a plus sign in front, so 12 shows as +12.
  const QList<StockKpiCard::Params> cards{
      {l10n::text("monthly_revenue"), amount(record_.monthlyRevenue), ui::Icon::Money, ui::colors::success,
       l10n::text("current_month_income")},
      {l10n::text("customer_growth"), QStringLiteral("+%1").arg(record_.customerGrowth), ui::Icon::Users,
       ui::colors::accent, l10n::text("new_registered_patients")},
      {l10n::text("pending_accounts"), amount(record_.pendingAccounts), ui::Icon::Warning, ui::colors::danger,
       debtors + QLatin1Char(' ') + l10n::text("outstanding_debtors"),
       record_.debtorCount >= 1 ? debtors + QLatin1Char(' ') + l10n::text("debtors") : QString()},
      {l10n::text("store_expenses"), amount(record_.storeExpenses), ui::Icon::ShoppingBag, ui::colors::warning,
       l10n::text("logged_cash_outflows")},
  };
  QList<QWidget*> children;
  for (const StockKpiCard::Params& params : cards) {
    auto* card = new StockKpiCard(params);
    cards_.append(card);
    children.append(card);
  }
  // Four across a wide page, fewer as it narrows.
  grid_ = new StockGrid({children, 4, 16}, this);
  layout()->addWidget(grid_);
}
