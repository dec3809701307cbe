// How long the stock financial report takes to build into its one-page PDF, from the
// audit as the backend answers it, under an Arabic shop name (goal: under 500 ms, the
// first one with its fonts loaded too).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/inventory/inventory_report/stock_financial_pdf.h"
#include "services/stock/financial_audit.h"

namespace {

using Json = nlohmann::ordered_json;

// Profit and average cost are derived from the arguments, so each category agrees with itself:
// Frames give 1,280,000 - 512,000 = 768,000 profit and 512,000 / 4,200 = about 121.90 a unit. The
// margin and the type and stock counts are the same for each category.
Json category(const char* name, int units, double cost, double retail) {
  return {{"categoryName", name},       {"totalTypesCount", 120},     {"totalPhysicalQty", units},
          {"totalInvestmentCost", cost}, {"totalExpectedRevenue", retail}, {"projectedProfit", retail - cost},
          {"profitMarginPercentage", 48.5}, {"weightedAverageCost", cost / units}, {"lowStockCount", 7},
          {"deadStockCount", 3}};
}

// The money totals are typed in, not summed, so a changed category needs them changed too: the
// four costs add up to 1,254,300.75 and the four retail values to 2,980,100. The overall margin is
// profit over revenue (57.9), the realized one profit over cost of goods (443,310.5 / 401,900, or
// 110.3).
Json audit() {
  return {{"totalInvestment", 1'254'300.75}, {"projectedRevenue", 2'980'100},  {"projectedProfit", 1'725'799.25},
          {"overallMarginPercentage", 57.9}, {"lowStockAlerts", 28},           {"deadStockAlerts", 11},
          {"framesStats", category("Frames", 4200, 512'000, 1'280'000)},
          {"lensesStats", category("Lenses", 18'000, 420'000, 990'000)},
          {"contactLensesStats", category("Contact Lenses", 2600, 180'000, 390'000)},
          {"productsStats", category("Accessories & Products", 5100, 142'300.75, 320'100)},
          {"actualTotalRevenue", 845'210.5}, {"actualTotalCOGS", 401'900},      {"realizedNetProfit", 443'310.5},
          {"realizedProfitMarginPct", 110.3}, {"actualItemsSold", 6120},         {"cogsRecorded", true},
          {"revenueBills", 2210}};
}

// The folder is declared before the settings because members are built in that order and the
// settings file's path lies inside it.
struct Shop {
  QTemporaryDir folder;
  SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
  Shop() {
    settings.set(keys::shopName, QString::fromUtf8("بصريات الأمل"));
    settings.set(keys::shopAddress, QStringLiteral("12 Mall Road, Lahore"));
    settings.set(keys::shopContactNumber, QStringLiteral("042 1234567"));
  }
};

void reportPdf(benchmark::State& state) {
  // Static, so that both registrations and every repeated call share one shop, and its settings
  // are written before the timed loop.
  static Shop shop;
  const FinancialAudit figures = FinancialAudit::fromJson(audit());
  const QDateTime now = QDateTime::currentDateTime();
  for (auto _ : state) {
    // Gathering the content is timed together with painting it; parsing the audit is not.
    const std::optional<QByteArray> pdf = StockFinancialPdf::pdf(StockFinancialPdf::contentOf(
        figures,
        {.value = QStringLiteral("Last 30 Days"), .start = QStringLiteral("2026-11-16"), .end = QStringLiteral("2026-12-16")},
        QStringLiteral("\u20a8"), shop.settings, now));
    if (!pdf) {
      state.SkipWithError("the report could not be painted");
      return;
    }
    benchmark::DoNotOptimize(pdf->size());
  }
}
// The first of the program's life also reads the four fonts: one iteration, registered
// first so that nothing has loaded them before.
BENCHMARK(reportPdf)->Name("firstReportPdf")->Iterations(1)->Unit(benchmark::kMillisecond);
// Here the library chooses the iteration count. If a filter leaves out firstReportPdf, the first
// pass here loads the fonts.
BENCHMARK(reportPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the application object, which reads the platform on construction. A value the
  // caller has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  // Lets paths that start with "assets:" resolve to the bundled folder; it has to be in place
  // before the first report is built.
  QDir::addSearchPath(QStringLiteral("assets"), QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
