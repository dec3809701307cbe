// How long a receipt takes to build once the fonts are loaded, measured, then painted into
// PDF bytes ready to save or print: an 80 mm repair receipt with an Arabic customer name
// and a logo (goal: under 300 ms), and an A4 order receipt of two pairs with its eye test
// (goal: under 150 ms).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "l10n/localizer.h"
#include "services/receipts/receipt_paper.h"
#include "services/receipts/receipt_pdf_generator.h"

namespace {

// Draws a plain 512 by 512 square and encodes it as PNG in memory, so the benchmark needs no image
// file. The buffer writes straight into the returned array.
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
  // The generator is built once, before the loop, so reading the job and taking the logo are not
  // in the figure; each timed pass is one pdf() call.
  const ReceiptPdfGenerator generator(job, {"بصريات أكمي", "12 مول روڈ، لاہور", "042 1234567"}, logoPng(),
                                      QStringLiteral("PKR"), {});
  const ReceiptPageFormat roll = ReceiptPaper::all().at(ReceiptPaper::kDefaultIndex).pageFormat();
  if (!generator.pdf(roll)) {  // loads the fonts outside the timing
    state.SkipWithError("the receipt could not be painted");
    return;
  }
  for (auto _ : state) {
    // Each pass paints the whole receipt again from the same generator and page format.
    const std::optional<QByteArray> pdf = generator.pdf(roll);
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(arabicRepairReceiptOnTheRoll)->Unit(benchmark::kMillisecond);

// Measures pdf() in the same way as the repair receipt, on a fuller record. A line of "---" parts
// the two pairs in both the frame and the lens details, so the Ray-Ban frame goes with the Essilor
// lenses and the Oakley frame with the Hoya ones. The eye data is JSON text inside the JSON.
void orderReceiptOnA4(benchmark::State& state) {
  const nlohmann::ordered_json order{
      {"serial", "0107"},
      {"name", "عائشة صديقي"},
      {"contact_number", "0300 1234567"},
      {"gender", "Female"},
      {"age", "34"},
      {"date", "2024-03-05 10:00:00"},
      {"due_date", "2024-03-09T17:00:00"},
      {"frame_details", "Ray-Ban RB3025 (Gold, 58)\n---\nOakley OX8046 (Black, 55)"},
      {"lens_details", "Essilor 1.6 (AR)\n---\nHoya 1.5 Blue"},
      {"eye_data", R"({"RIGHT EYE SPH":"-1.25","RIGHT EYE CYL":"-0.50","RIGHT EYE AXIS":"90","LEFT EYE SPH":"-1.00",)"
                   R"("ADD SPH":"+1.00","IPD SPH":"62"})"},
      {"total_amount", "12500"},
      {"discount", "11250"},
      {"advance_amount", "5000"},
      {"payment_method", "cash"},
      {"created_by_name", "Bilal"}};
  // The prescription and the eye examination are both switched on by name; the repair receipt
  // leaves these options at their defaults.
  const ReceiptPdfGenerator generator(order, {"بصريات أكمي", "12 مول روڈ، لاہور", "042 1234567"}, logoPng(),
                                      QStringLiteral("PKR"), {.prescription = true, .eyeExamination = true});
  // The A4 sheet is picked by its position in the list, so a change to the order of
  // ReceiptPaper::all() changes what is measured here.
  const ReceiptPageFormat a4 = ReceiptPaper::all().at(2).pageFormat();
  if (!generator.pdf(a4)) {  // loads the fonts outside the timing
    state.SkipWithError("the receipt could not be painted");
    return;
  }
  for (auto _ : state) {
    const std::optional<QByteArray> pdf = generator.pdf(a4);
    benchmark::DoNotOptimize(pdf->size());
  }
}
BENCHMARK(orderReceiptOnA4)->Unit(benchmark::kMillisecond);

}  // namespace

// Painting text and images needs a QGuiApplication, not just a core one. It is made before
// benchmark::Initialize() and takes Qt's own options out of argv, which leaves the rest for the
// benchmark library. The assets path and the Arabic texts are set before the first receipt is
// painted.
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
