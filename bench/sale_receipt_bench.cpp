// How long the till's documents take to build into PDF bytes: a 40-item sale receipt on
// the 80 mm roll with its ZATCA code (goal: the first, fonts loaded with it, under
// 500 ms; each later one under 100 ms) and a Z report with four staff (goal: under
// 100 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "services/pos/shift_summary.h"
#include "services/receipts/sale_receipt_generator.h"
#include "services/receipts/thermal_report_service.h"
#include "services/settings/tax_service.h"

namespace {

using Json = nlohmann::ordered_json;

const ShopService::Details kShop{.shopName = QStringLiteral("Acme Optics"),
                                 .shopAddress = QStringLiteral("12 Mall Road, Lahore"),
                                 .shopContactNumber = QStringLiteral("042 1234567")};
// The printer fields stay empty because the benchmarks only build bytes and send nothing to a
// printer.
const ReceiptSettings kRoll{.paperMm = 80, .printerUrl = {}, .printerName = {}, .showStaff = true};

// The total follows from the lines: 40 items of 2 at 125.50 come to 10,040, and the discount of 20
// leaves the amount of 10,020. Change the number of items or their price and the amount has to
// change too.
Json fortyItems() {
  Json products = Json::array();
  for (int item = 1; item <= 40; ++item) {
    products.push_back(
        {{"product", "Lens cleaning cloth " + std::to_string(item)}, {"amount", 125.5}, {"quantity", 2}});
  }
  return Json{{"serial", "S-0042"},
              {"name", "Ali Khan"},
              {"contact_number", "0300 1234567"},
              {"type", "product"},
              {"products", products},
              {"discount", 20},
              {"amount", 10020},
              {"payment_method", "Cash"},
              {"actor_name", "Bilal"},
              {"actor_role", "staff"},
              {"created_at", "2026-12-16T10:00:00"}};
}

// Money is in whole hundredths, with the digit mark set before the last two, so 500'00 is 500.00.
// The figures of the shift agree: 60,000 in cash and 37,000 by card make the net of 97,000, and
// the four staff add up to the same net and to the 120 bills.
Json zSnapshot() {
  ShiftSummary shift;
  shift.openingFloat = 500'00;
  shift.bills = 120;
  shift.gross = 98'765'40;
  shift.net = 97'000'00;
  shift.cash = 60'000'00;
  shift.card = 37'000'00;
  shift.cashNet = 60'000'00;
  shift.byActor = {{"u1", "Bilal", 40, 40'000'00, 0},
                   {"u2", "Sana", 30, 30'000'00, 0},
                   {"u3", "Hamza", 30, 20'000'00, 0},
                   {"u4", "Ayesha", 20, 7'000'00, 0}};
  // The closing count fits the shift: the opening float of 500 and 60,000 in cash make 60,500, and
  // the 60,480 counted is 20 short, which is the variance of -20'00.
  return ThermalReportService::buildSnapshot(QStringLiteral("Counter 1"), QStringLiteral("2026-12-16T09:00:00"), 12,
                                             QStringLiteral("Acme Optics"), QStringLiteral("Bilal"), shift.toJson(),
                                             {.closedAt = QStringLiteral("2026-12-16T21:30:00"),
                                              .closedBy = QStringLiteral("Ayesha"),
                                              .countedCash = 60'480'00,
                                              .variance = -20'00,
                                              .varianceNote = QStringLiteral("Two notes short"),
                                              .varianceReason = QStringLiteral("counting_error"),
                                              .zSeq = 7});
}

// The first receipt of the program's life also reads the four fonts: one iteration,
// registered first so that nothing has loaded them before.
void firstSaleReceipt(benchmark::State& state) {
  const Json sale = fortyItems();
  for (auto _ : state) {
    const std::optional<QByteArray> pdf = generateReceiptPdf(QStringLiteral("PKR"), sale, kShop, kRoll);
    benchmark::DoNotOptimize(pdf);
  }
}
// Left to choose its own count, the library would repeat the call and average the font loading
// away.
BENCHMARK(firstSaleReceipt)->Iterations(1)->Unit(benchmark::kMillisecond);

// Uses the same sale, shop and paper as firstSaleReceipt, so the two figures can be compared
// directly.
void saleReceiptOfFortyItems(benchmark::State& state) {
  const Json sale = fortyItems();
  for (auto _ : state) {
    const std::optional<QByteArray> pdf = generateReceiptPdf(QStringLiteral("PKR"), sale, kShop, kRoll);
    // A receipt that failed to paint would pass for a fast one, so an empty result ends the
    // benchmark as an error.
    if (!pdf) {
      state.SkipWithError("the receipt could not be painted");
      return;
    }
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(saleReceiptOfFortyItems)->Unit(benchmark::kMillisecond);

// The snapshot is built before the loop, so only the layout and painting of the report are timed.
// The language is passed in, and is the one main() has loaded.
void zReportInUrdu(benchmark::State& state) {
  const Json snapshot = zSnapshot();
  for (auto _ : state) {
    const std::optional<QByteArray> pdf =
        ThermalReportService::build(QStringLiteral("PKR"), false, true, QStringLiteral("ur"), 80, snapshot);
    if (!pdf) {
      state.SkipWithError("the report could not be painted");
      return;
    }
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(zReportInUrdu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application object is made, so this has to come first. A
  // platform already named in the environment is kept; otherwise the program runs without a
  // display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().setAssetsPath(QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().load(QStringLiteral("ur"));
  // The receipt calls carry no tax values of their own, so tax is switched on and the number
  // stored in the shared settings before any benchmark runs.
  TaxSettings::Values tax;
  tax.isTaxEnabled = true;
  tax.taxNumber = QStringLiteral("310122393500003");
  TaxService::settings().set(tax);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
