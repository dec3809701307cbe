/*
 * Turns the rows into lists of text fields, with no file written here. Positions in `shown` choose
 * the rows and their order, so a filtered and sorted table keeps its order.
 */
#include "screens/inventory/inventory_report/perf_csv.h"

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "services/export/number_text.h"
#include "services/receipts/receipt_money.h"

namespace {

// A missing amount gives an empty field, while an amount of zero is still written as a figure.
QString money(const std::optional<qint64>& minorUnits) {
  return minorUnits ? ReceiptMoney::digits(*minorUnits, false) : QString();
}

QString units(const std::optional<double>& count) { return count ? NumberText::real(*count) : QString(); }

}  // namespace

QList<QStringList> PerfCsv::table(const std::vector<PerfRow>& rows, const std::vector<int>& shown) {
  QList<QStringList> table;
  table.reserve(qsizetype(shown.size()) + 1);
  table.append({l10n::text("stk_col_item"), l10n::text("category"), l10n::text("stk_col_units"),
                l10n::text("stk_col_value"), l10n::text("stk_col_cost"), l10n::text("stk_col_profit"),
                l10n::text("stk_col_margin"), l10n::text("stk_col_in_stock"), l10n::text("stk_col_last_sold")});
  for (const int position : shown) {
    // at() throws on a position outside `rows`, so `shown` must belong to these same rows.
    const PerfRow& row = rows.at(std::size_t(position));
    table.append({row.name, StockUi::catLabel(row.category), units(row.units), money(row.value), money(row.cost),
                  money(row.profit), row.marginPct ? QString::number(*row.marginPct, 'f', 1) : QString(),
                  units(row.inStock),
                  row.lastSold ? row.lastSold->date().toString(QStringLiteral("yyyy-MM-dd")) : QString()});
  }
  return table;
}

// Counted from 0 in the order of the heading: units is 2 and stock is 7. Moving a column in
// table() means changing these too.
QSet<int> PerfCsv::numberColumns() { return {2, 3, 4, 5, 6, 7}; }

QString PerfCsv::fileName(const QDate& today) {
  return QStringLiteral("stock_performance_") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".csv");
}
