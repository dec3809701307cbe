// The order form's pickers on every keystroke: the lens list of 10,000 lines filtered by
// the field's text and sorted with the eye's suggested lines first (must stay under
// 50 ms), and the frame lookup's exact match over 2,000 frames (under 5 ms), both for a
// text that matches late or never, their slowest case.
#include <benchmark/benchmark.h>

#include <QString>

#include "screens/customers/order/lookups/frame_lookup.h"
#include "screens/customers/order/lookups/lens_catalog.h"

namespace {

constexpr int kFrames = 2000;
constexpr int kLensLines = 10000;

QString power(int quarters) {
  return (quarters > 0 ? QStringLiteral("+") : QString()) + QString::number(quarters / 4.0, 'f', 2);
}

QList<LensModel> lensLines() {
  QList<LensModel> lines;
  for (int i = 0; i < kLensLines; ++i) {
    LensModel line = LensModel::empty();
    line.id = QString::number(i + 1);
    line.brand = i % 2 == 0 ? QStringLiteral("ClearSight") : QStringLiteral("BlueShield");
    line.type = i % 3 == 0 ? QStringLiteral("Single Vision") : QStringLiteral("Progressive");
    line.sph = power(i % 97 - 48);
    line.cyl = power(-(i % 13));
    line.axis = (i % 13) == 0 ? std::nullopt : std::optional<double>(i % 180);
    line.quantity = i % 9;
    line.barcode = QString::number(5200000 + i);
    lines.append(line);
  }
  return lines;
}

QList<FrameModel> frames() {
  QList<FrameModel> list;
  for (int i = 0; i < kFrames; ++i) {
    FrameModel frame = FrameModel::empty();
    frame.id = QString::number(i + 1);
    frame.barcode = QString::number(4100000 + i);
    frame.model_number = QStringLiteral("M-") + QString::number(i);
    list.append(frame);
  }
  return list;
}

void BM_LensListPerKeystroke(benchmark::State& state) {
  const LensCatalog catalog(lensLines());
  const LensCatalog candidates;
  const LensPowers powers = LensPowers::of(QStringLiteral("-1.25"), QStringLiteral("-0.50"));
  const QString text = state.range(0) == 0 ? QString() : QStringLiteral("single");
  for (auto _ : state) {
    benchmark::DoNotOptimize(LensCatalog::listed(candidates, catalog, text, powers));
  }
}
BENCHMARK(BM_LensListPerKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reading the lines once, when the form hands the picker a new list.
void BM_LensCatalogBuilt(benchmark::State& state) {
  const QList<LensModel> lines = lensLines();
  for (auto _ : state) {
    benchmark::DoNotOptimize(LensCatalog(lines));
  }
}
BENCHMARK(BM_LensCatalogBuilt)->Unit(benchmark::kMillisecond);

void BM_FrameLocalMatch(benchmark::State& state) {
  const QList<FrameModel> list = frames();
  const QString code = QStringLiteral("5901234123457");
  for (auto _ : state) {
    benchmark::DoNotOptimize(FrameLookup::localMatch(list, code));
  }
}
BENCHMARK(BM_FrameLocalMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
