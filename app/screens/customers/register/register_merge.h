#pragma once

#include <vector>

#include <QString>

#include "screens/customers/register/customer_item.h"

// The combined register of orders and repair jobs: each kind comes from the backend in
// the asked order, and the two lists are merged by the same key and direction. On equal
// keys the order comes first.
class RegisterMerge {
 public:
  // Both lists are in the order of `sortBy` and `ascending` already.
  static std::vector<CustomerItem> merge(const std::vector<CustomerItem>& orders,
                                         const std::vector<CustomerItem>& repairs, const QString& sortBy,
                                         bool ascending);
  // Whether `left` comes before `right` in that order (never for equal keys).
  static bool before(const CustomerItem& left, const CustomerItem& right, const QString& sortBy, bool ascending);
};
