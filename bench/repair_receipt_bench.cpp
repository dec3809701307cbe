// How long an 80 mm repair receipt takes to build once the fonts are loaded: an Arabic
// customer name, a logo, measured on the roll, then painted into PDF bytes ready to save
// or print. The goal is under 300 ms.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "l10n/localizer.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_pdf_generator.h"

namespace {

QByteArray logoPng() {
  QImage logo(512, 512, QImage::Format_ARGB32);
  logo.fill(QColor(0x1E, 0x3A, 0x8A));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  logo.save(&buffer, "PNG");
  return png;
}

void arabicRepairReceiptOnTheRoll(benchmark::State& state) {
  const nlohmann::ordered_json job{{"name", "أحمد علي خان"},      {"whatsapp_number", "03001234567"},
                                   {"remarks", "مفصلة مفكوكة، وسادة الأنف اليسرى مفقودة"},
                                   {"serial", "0042"},             {"total_amount", "1500"},
                                   {"advance_amount", "1000"},     {"date", "2024-03-05"},
                                   {"due_date", "2024-03-08"}};
  const ReceiptPdfGenerator generator(job, {"بصريات أكمي", "12 مول روڈ، لاہور", "042 1234567"}, logoPng(),
                                      QStringLiteral("PKR"), {});
  const ReceiptPageFormat roll = ReceiptPaper::all().at(ReceiptPaper::kDefaultIndex).pageFormat();
  if (!generator.pdf(roll)) {  // loads the fonts outside the timing
    state.SkipWithError("the receipt could not be painted");
    return;
  }
  for (auto _ : state) {
    const std::optional<QByteArray> pdf = generator.pdf(roll);
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(arabicRepairReceiptOnTheRoll)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QDir::addSearchPath(QStringLiteral("assets"), QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().setAssetsPath(QStringLiteral(ZZ_BUNDLE_ASSETS_DIR));
  Localizer::instance().load(QStringLiteral("ar"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
