#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <qnamespace.h>

class CollationKeys;

// Where each of a list's rows falls when the list is sorted by one column; rows with equal
// keys share a rank. Keying the rows is most of a sort's cost, so a list keeps a column's
// ranks and sorts by that column again, either way, without keying a row.
class SortRanks {
 public:
  static SortRanks ofNumbers(int rows, const std::function<double(int row)>& number);
  static SortRanks ofTexts(int rows, const std::function<QString(int row)>& text, const CollationKeys& collation);

  // The rows from the lowest rank up, or from the highest down; rows of equal rank keep
  // their own order either way.
  std::vector<int> order(Qt::SortOrder order) const;

 private:
  SortRanks(std::vector<int> ranks, int distinct) : ranks_(std::move(ranks)), distinct_(distinct) {}

  std::vector<int> ranks_;  // by row
  int distinct_ = 0;
};
