#include "screens/inventory/inventory_report/perf_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include <QHash>

#include "screens/inventory/stock_ui/stock_ui.h"

namespace {

// A missing figure sorts before every number.
constexpr double kMissing = -std::numeric_limits<double>::infinity();

template <class T>
double orMissing(const std::optional<T>& figure) {
  return figure ? double(*figure) : kMissing;
}

// A row's sort figure in a number column.
double figureOf(const PerfRow& row, PerfColumn column) {
  switch (column) {
    case PerfColumn::Units:
      return row.units;
    case PerfColumn::Value:
      return orMissing(row.value);
    case PerfColumn::Cost:
      return orMissing(row.cost);
    case PerfColumn::Profit:
      return orMissing(row.profit);
    case PerfColumn::Margin:
      return orMissing(row.marginPct);
    case PerfColumn::Stock:
      return orMissing(row.inStock);
    case PerfColumn::LastSold: {
      // A row never sold counts as sold on 1 January 1900.
      static const double kLongAgo = double(QDateTime(QDate(1900, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());
      return row.lastSold ? double(row.lastSold->toMSecsSinceEpoch()) : kLongAgo;
    }
    case PerfColumn::Name:
    case PerfColumn::Category:
      break;
  }
  return 0;
}

// Ranks from an ascending order of rows and a test of whether two neighbours are equal.
template <class Equal>
std::vector<int> ranksOf(const std::vector<int>& order, Equal equal) {
  std::vector<int> ranks(order.size());
  int rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && !equal(order[i - 1], order[i])) {
      ++rank;
    }
    ranks[std::size_t(order[i])] = rank;
  }
  return ranks;
}

}  // namespace

PerfTable::PerfTable(const std::vector<PerfRow>* rows) : rows_(rows) {
  lowerNames_.reserve(qsizetype(rows->size()));
  for (const PerfRow& row : *rows) {
    lowerNames_.append(row.name.toLower());
  }
}

bool PerfTable::ascendsFirst(PerfColumn column) {
  return column == PerfColumn::Name || column == PerfColumn::Category;
}

std::vector<int> PerfTable::rankBy(PerfColumn column) const {
  const std::vector<PerfRow>& rows = *rows_;
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  if (column == PerfColumn::Name) {
    // By character codes, as the names are compared.
    const auto name = [this](int row) -> const QString& { return lowerNames_.at(row); };
    std::sort(order.begin(), order.end(), [&name](int a, int b) {
      const int compared = QString::compare(name(a), name(b));
      return compared != 0 ? compared < 0 : a < b;
    });
    return ranksOf(order, [&name](int a, int b) { return name(a) == name(b); });
  }
  if (column == PerfColumn::Category) {
    QHash<QString, QString> labels;
    std::vector<QString> label(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto found = labels.find(rows[i].category);
      if (found == labels.end()) {
        found = labels.insert(rows[i].category, StockUi::catLabel(rows[i].category));
      }
      label[i] = *found;
    }
    std::sort(order.begin(), order.end(), [&label](int a, int b) {
      const int compared = QString::compare(label[std::size_t(a)], label[std::size_t(b)]);
      return compared != 0 ? compared < 0 : a < b;
    });
    return ranksOf(order, [&label](int a, int b) { return label[std::size_t(a)] == label[std::size_t(b)]; });
  }
  std::vector<double> figure(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    figure[i] = figureOf(rows[i], column);
  }
  std::sort(order.begin(), order.end(), [&figure](int a, int b) {
    const double x = figure[std::size_t(a)];
    const double y = figure[std::size_t(b)];
    return x != y ? x < y : a < b;
  });
  return ranksOf(order, [&figure](int a, int b) { return figure[std::size_t(a)] == figure[std::size_t(b)]; });
}

const std::vector<int>& PerfTable::ranks(PerfColumn column) {
  std::optional<std::vector<int>>& kept = ranks_[std::size_t(column)];
  if (!kept) {
    kept = rankBy(column);
  }
  return *kept;
}

std::vector<int> PerfTable::rows(const Query& query) {
  if (rows_ == nullptr) {
    return {};
  }
  const std::vector<PerfRow>& rows = *rows_;
  const QString search = query.search.trimmed().toLower();
  const bool everyCategory = query.category == QLatin1String("all");
  // Which categories the search finds by their translated names.
  QHash<QString, bool> labelMatches;
  const auto labelMatch = [&labelMatches, &search](const QString& category) {
    auto found = labelMatches.find(category);
    if (found == labelMatches.end()) {
      found = labelMatches.insert(category, StockUi::catLabel(category).toLower().contains(search));
    }
    return *found;
  };
  std::vector<int> shown;
  shown.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PerfRow& row = rows[i];
    if (!everyCategory && row.category != query.category) {
      continue;
    }
    if (!search.isEmpty() && !lowerNames_.at(qsizetype(i)).contains(search) && !labelMatch(row.category)) {
      continue;
    }
    shown.push_back(int(i));
  }
  const std::vector<int>& rank = ranks(query.sortColumn);
  // Rows of equal rank keep the report's order either way.
  const int sign = query.ascending ? 1 : -1;
  std::sort(shown.begin(), shown.end(), [&rank, sign](int a, int b) {
    const int x = sign * rank[std::size_t(a)];
    const int y = sign * rank[std::size_t(b)];
    return x != y ? x < y : a < b;
  });
  return shown;
}
