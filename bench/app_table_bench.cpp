// How fast the kit table shows and sorts a list as large as a chain's stock: 50,000 rows
// of twelve columns. Both must stay under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QPixmap>

#include "ui/look.h"
#include "widgets/app_table_model.h"
#include "widgets/app_table_view.h"

namespace {

constexpr int kRows = 50000;

// The screen's records: texts built once, as a screen holds them after loading.
struct StockRows {
  QList<QStringList> texts;
  QList<double> prices;

  StockRows() {
    const QStringList brands{"Ray-Ban", "Oakley", "Vogue", "Prada", "Police", "Gucci", "Tom Ford"};
    texts.resize(10);
    prices.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
      // Scrambled, so a sort has work to do.
      const int key = (row * 7919) % kRows;
      texts[0] << QStringLiteral("%1 %2").arg(brands.at(key % brands.size())).arg(key);
      for (int column = 1; column < texts.size(); ++column) {
        texts[column] << QStringLiteral("Value %1.%2").arg(key % 997).arg(column);
      }
      prices << 1000.0 + (key % 5003) * 3.5;
    }
  }

  QList<AppTableColumn> columns() {
    QList<AppTableColumn> list{
        {.title = QStringLiteral("Name"), .width = 220, .text = [this](int row) { return texts[0].at(row); }},
        {.title = QStringLiteral("Price"),
         .width = 120,
         .alignment = Qt::AlignTrailing | Qt::AlignVCenter,
         .text = [this](int row) { return QString::number(prices.at(row), 'f', 2); },
         .number = [this](int row) { return prices.at(row); }}};
    for (int column = 1; column < texts.size(); ++column) {
      list << AppTableColumn{.title = QStringLiteral("Column %1").arg(column),
                             .width = 110,
                             .text = [this, column](int row) { return texts[column].at(row); }};
    }
    return list;
  }
};

StockRows& rows() {
  static StockRows shared;
  return shared;
}

// From the model given to a new view to its first frame drawn.
void firstPaint(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AppTableModel model(rows().columns());
    model.resetRows(kRows);
    state.ResumeTiming();
    AppTableView view;
    view.setModel(&model);
    view.resize(1280, 800);
    view.show();
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond);

// The first click on a heading of a list just shown: the sort and the frame after it.
void sortBy(benchmark::State& state, int column) {
  for (auto _ : state) {
    state.PauseTiming();
    AppTableModel model(rows().columns());
    model.resetRows(kRows);
    AppTableView view;
    view.setModel(&model);
    view.resize(1280, 800);
    view.show();
    view.grab();
    state.ResumeTiming();
    // What a click on the heading does; QTableView::sortByColumn would sort twice.
    view.horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK_CAPTURE(sortBy, price, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, name, 0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  Look::install();
  rows();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
