// How fast the kit table shows and sorts a list as large as a chain's stock: 50,000 rows
// of twelve columns. The first frame must stay under 100 ms, a sort with the frame after
// it under 30 ms.
#include <benchmark/benchmark.h>

#include <memory>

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

// The screen's model over all the rows, in the screen's order.
std::unique_ptr<AppTableModel> stockModel() {
  auto model = std::make_unique<AppTableModel>(rows().columns());
  model->resetRows(kRows);
  return model;
}

void showList(AppTableView& view, AppTableModel& model) {
  view.setModel(&model);
  view.resize(1280, 800);
  view.show();
}

// From the model given to a new view to its first frame drawn.
void firstPaint(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<AppTableModel> model = stockModel();
    state.ResumeTiming();
    AppTableView view;
    showList(view, *model);
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(firstPaint)->Unit(benchmark::kMillisecond);

// A frame of a list already shown, the part of a sort's time that is the view's.
void repaint(benchmark::State& state) {
  const std::unique_ptr<AppTableModel> model = stockModel();
  AppTableView view;
  showList(view, *model);
  for (auto _ : state) {
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK(repaint)->Unit(benchmark::kMillisecond);

// The `clicks`-th click on a heading of a list just shown: its sort and the frame after
// it; the clicks before it are made before the clock runs.
void sortBy(benchmark::State& state, int column, int clicks) {
  // What a click on the heading does; QTableView::sortByColumn would sort twice. Each
  // click on the sorted heading turns its order round.
  const auto click = [column](AppTableView& view, int click) {
    view.horizontalHeader()->setSortIndicator(column, click % 2 == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
  };
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<AppTableModel> model = stockModel();
    AppTableView view;
    showList(view, *model);
    for (int before = 1; before < clicks; ++before) {
      click(view, before);
    }
    view.grab();
    state.ResumeTiming();
    click(view, clicks);
    benchmark::DoNotOptimize(view.grab());
  }
}
BENCHMARK_CAPTURE(sortBy, price, 1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sortBy, name, 0, 1)->Unit(benchmark::kMillisecond);
// The other way round, over the keys of the first click.
BENCHMARK_CAPTURE(sortBy, name_again, 0, 2)->Unit(benchmark::kMillisecond);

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
