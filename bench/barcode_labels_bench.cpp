// How long a roll of barcode labels takes to build: 1,000 labels of 38 × 25 mm with
// name and price, as PDF bytes ready to save or print. The goal is under 2 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

#include "services/barcode/barcode_labels.h"
#include "services/barcode/label_content.h"

namespace {

void thousandLabels(benchmark::State& state) {
  const LabelContent content{.code = QStringLiteral("1234567"),
                             .currencySymbol = QStringLiteral("Rs"),
                             .displayName = QStringLiteral("Acme - RX100"),
                             .price = 1250,
                             .printName = true,
                             .printPrice = true};
  for (auto _ : state) {
    auto built = BarcodeLabels::build(content, {38, 25}, 1000);
    const std::optional<QByteArray> pdf = std::get<BarcodeLabels>(built).pdf();
    if (!pdf) {
      state.SkipWithError("the labels could not be painted");
      return;
    }
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(thousandLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
