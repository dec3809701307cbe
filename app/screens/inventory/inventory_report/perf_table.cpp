/*
 * Filters and sorts report rows by position, without moving the rows themselves. A column is
 * sorted once over the whole report and reduced to a rank per row; a query then collects the
 * matching positions and places them by counting those ranks. The lower-case names and the ranks
 * are kept between queries, so they hold only while the rows behind the pointer stay unchanged.
 */
#include "screens/inventory/inventory_report/perf_table.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include <QHash>

#include "screens/inventory/stock_ui/stock_ui.h"

namespace {

// A missing figure sorts before every number.
constexpr double kMissing = -std::numeric_limits<double>::infinity();

// Missing figures become minus infinity, so they come first ascending and last descending, and
// stay apart from a real zero or a loss.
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
    // rankBy sorts the text columns itself before it asks for figures, so these cases only
    // complete the switch.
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

// The rows, in ascending order of position, sorted by rank; rows of equal rank keep the
// report's order either way. Ranks run from 0 without gaps, so counting them sorts.
std::vector<int> inRankOrder(const std::vector<int>& rows, const std::vector<int>& rank, bool ascending) {
  // Descending mirrors the rank instead of reversing the result, which would also reverse equal
  // rows. For ranks {1, 1, 0}, last is 2 and the keys become {1, 1, 2}; no key goes below zero, as
  // a rank never exceeds last.
  const int last = int(rank.size()) - 1;
  const auto key = [&rank, ascending, last](int row) {
    return std::size_t(ascending ? rank[std::size_t(row)] : last - rank[std::size_t(row)]);
  };
  // Counts go one slot up, so that the running sum leaves at each key the place of its first row.
  // Keys {1, 1, 2} count to {0, 0, 2, 1} and sum to {0, 0, 2, 3}: key 1 starts at place 0 and key
  // 2 at place 2.
  std::vector<int> start(rank.size() + 1, 0);
  for (const int row : rows) {
    ++start[key(row) + 1];
  }
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> sorted(rows.size());
  // Each placement moves its key's start on by one, so equal rows land in the order they arrive.
  for (const int row : rows) {
    sorted[std::size_t(start[key(row)]++)] = row;
  }
  return sorted;
}

}  // namespace

PerfTable::PerfTable(const std::vector<PerfRow>* rows) : rows_(rows) {}

const QStringList& PerfTable::lowerNames() {
  // Needs rows_ to be set; rows() returns early on null before it gets here. An empty report still
  // fills the optional, so it is not worked out again.
  if (!lowerNames_) {
    QStringList& names = lowerNames_.emplace();
    names.reserve(qsizetype(rows_->size()));
    for (const PerfRow& row : *rows_) {
      names.append(row.name.toLower());
    }
  }
  return *lowerNames_;
}

bool PerfTable::ascendsFirst(PerfColumn column) {
  return column == PerfColumn::Name || column == PerfColumn::Category;
}

std::vector<int> PerfTable::rankBy(PerfColumn column) {
  const std::vector<PerfRow>& rows = *rows_;
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  if (column == PerfColumn::Name) {
    // By character codes, as the names are compared.
    const QStringList& names = lowerNames();
    const auto name = [&names](int row) -> const QString& { return names.at(row); };
    // std::sort does not keep equal items in order, so the position breaks ties.
    std::sort(order.begin(), order.end(), [&name](int a, int b) {
      const int compared = QString::compare(name(a), name(b));
      return compared != 0 ? compared < 0 : a < b;
    });
    return ranksOf(order, [&name](int a, int b) { return name(a) == name(b); });
  }
  if (column == PerfColumn::Category) {
    // Each category is translated once however many rows carry it. Ranks follow the label, so two
    // keys with the same label share a rank.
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
  // The reference stays valid until this column's entry is reset; forgetLabels() does that for the
  // category column, and the next call ranks it afresh.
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
  // Asked only when the row's name does not match, and answered once per category.
  const auto labelMatch = [&labelMatches, &search](const QString& category) {
    auto found = labelMatches.find(category);
    if (found == labelMatches.end()) {
      found = labelMatches.insert(category, StockUi::catLabel(category).toLower().contains(search));
    }
    return *found;
  };
  // Without a search the names are not needed, so lowering them waits for the first search. The
  // pointer is null then, and the loop checks the search before using it.
  const QStringList* names = search.isEmpty() ? nullptr : &lowerNames();
  std::vector<int> shown;
  shown.reserve(rows.size());
  // Walking forward leaves the positions ascending, which inRankOrder relies on to keep equal rows
  // in report order.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PerfRow& row = rows[i];
    if (!everyCategory && row.category != query.category) {
      continue;
    }
    if (!search.isEmpty() && !names->at(qsizetype(i)).contains(search) && !labelMatch(row.category)) {
      continue;
    }
    shown.push_back(int(i));
  }
  // Ranks cover the whole report, not just the rows found, so a new search or category can use
  // them again.
  return inRankOrder(shown, ranks(query.sortColumn), query.ascending);
}
