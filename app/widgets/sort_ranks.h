#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <qnamespace.h>

class CollationKeys;

// A list's rows in the order of one column, in runs of rows with equal keys. Keying the
// rows is most of a sort's cost, so a list keeps a column's order and sorts by that column
// again, either way, without keying a row.
class SortRanks {
 public:
  static SortRanks ofNumbers(int rows, const std::function<double(int row)>& number);
  static SortRanks ofTexts(int rows, const std::function<QString(int row)>& text, const CollationKeys& collation);

  // The rows from the lowest key up, or from the highest down; rows of equal keys keep
  // their own order either way.
  std::vector<int> order(Qt::SortOrder order) const;

 private:
  SortRanks(std::vector<int> rows, std::vector<int> runs) : rows_(std::move(rows)), runs_(std::move(runs)) {}

  std::vector<int> rows_;  // from the lowest key up, equal keys in their rows' order
  std::vector<int> runs_;  // where each run of equal keys starts in rows_, then rows_'s size
};
