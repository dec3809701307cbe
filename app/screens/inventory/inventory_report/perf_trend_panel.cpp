/*
 * Builds the trend panel from the model's filled trend: a bar chart when some bar has sales,
 * otherwise an empty state of the same height. Each point becomes an axis label, a tooltip and two
 * amounts, and the trend's daily flag picks the date formats and the subtitle. The legend takes
 * the same two colours as the bars.
 */
#include "screens/inventory/inventory_report/perf_trend_panel.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>

#include "l10n/language_dates.h"
#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/inventory/inventory_report/perf_money.h"
#include "screens/inventory/inventory_report/product_performance_model.h"
#include "screens/inventory/stock_ui/stock_bar_chart.h"
#include "screens/inventory/stock_ui/stock_empty.h"
#include "screens/inventory/stock_ui/stock_panel.h"
#include "screens/inventory/stock_ui/stock_ui.h"
#include "ui/colors.h"
#include "ui/swatch.h"

namespace {

constexpr double kChartHeight = 262;

QWidget* legendEntry(QRgb color, const QString& text, QWidget* parent) {
  auto* entry = new QWidget(parent);
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* square = new Swatch(color, 10, entry);
  auto* label = new QLabel(text, entry);
  // Plain text keeps QLabel from reading a translation as markup.
  label->setTextFormat(Qt::PlainText);
  label->setProperty("role", QStringLiteral("note"));
  label->setProperty("tone", QStringLiteral("muted"));
  row->addWidget(square);
  row->addWidget(label);
  return entry;
}

QString wholeMoney(const CurrencyProvider* currency, std::optional<qint64> minorUnits) {
  return StockUi::money(currency, perfMajor(minorUnits));
}

// The axis has room for little, so a day shows as its number alone and the tooltip carries the
// full date: 5 March 2024 is "5" below the bar. A month reads as short month and year on the axis.
StockChartPoint chartPoint(const PerfTrendPoint& point, bool daily, const CurrencyProvider* currency) {
  const QDate date = PerfTrend::bucketDate(point.bucket);
  const QString label = LanguageDates::text(date, daily ? QStringLiteral("d") : QStringLiteral("MMM yy"));
  const QStringList lines{LanguageDates::text(date, daily ? QStringLiteral("d MMM yyyy") : QStringLiteral("MMMM yyyy")),
                          l10n::text("stk_legend_value") + QStringLiteral(": ") + l10n::leftToRight(wholeMoney(currency, point.value)),
                          l10n::text("stk_legend_profit") + QStringLiteral(": ") + l10n::leftToRight(wholeMoney(currency, point.profit)),
                          l10n::text("stk_col_units") + QStringLiteral(": ") + l10n::leftToRight(StockUi::qty(point.units))};
  // The chart takes whole units, so 12345 minor units plot as 123.45. A missing profit stays
  // missing rather than becoming a bar of zero.
  return {.label = label,
          .tooltip = lines.join(u'\n'),
          .value = double(point.value) / 100.0,
          .profit = perfMajor(point.profit)};
}

}  // namespace

QWidget* PerfTrendPanel::build(const ProductPerformanceModel& model, const CurrencyProvider* currency, QWidget* parent) {
  const PerfTrend::Filled trend = model.filledTrend();
  // A filled trend can hold many bars that are all zero, so having points is not enough. No
  // points, or none above zero, leads to the empty state.
  const bool anySales =
      std::any_of(trend.points.begin(), trend.points.end(), [](const PerfTrendPoint& point) { return point.value > 0; });
  QWidget* body = nullptr;
  if (anySales) {
    QList<StockChartPoint> points;
    points.reserve(qsizetype(trend.points.size()));
    for (const PerfTrendPoint& point : trend.points) {
      points << chartPoint(point, trend.daily, currency);
    }
    body = new StockBarChart({.points = points, .color = ui::colors::accent, .profitColor = ui::colors::positive, .height = kChartHeight});
  } else {
    body = new StockEmpty(l10n::text("stk_no_sales"), ui::Icon::BarChart);
    // Matches the chart's height, so the panel keeps its size when sales come or go.
    body->setFixedHeight(int(kChartHeight));
  }
  // Made without a parent and handed to the panel below as its trailing widget; it is shown beside
  // the empty state too.
  auto* legend = new QWidget;
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(legendEntry(ui::colors::accent, l10n::text("stk_legend_value"), legend));
  row->addWidget(legendEntry(ui::colors::positive, l10n::text("stk_legend_profit"), legend));
  // When no point has a date, PerfTrend::filled leaves daily at its default of true, which selects
  // the subtitle for days.
  auto* panel = new StockPanel({.title = l10n::text("stk_trend"),
                                .icon = ui::Icon::BarChart,
                                .color = ui::colors::accent,
                                .child = body,
                                .subtitle = trend.daily ? l10n::text("stk_trend_sub_day") : l10n::text("stk_trend_sub_month"),
                                .trailing = legend},
                               parent);
  panel->setObjectName(QStringLiteral("perfTrend"));
  return panel;
}
