#include "screens/customers/register/register_merge.h"

#include <utility>

namespace {

// Below zero, zero or above, as `left` sorts before, with or after `right` ascending.
int compare(const CustomerItem& left, const CustomerItem& right, const QString& sortBy) {
  const auto texts = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };
  if (sortBy == QLatin1String("name")) {
    return texts(left.name, right.name);
  }
  if (sortBy == QLatin1String("whatsapp_number")) {
    return texts(left.whatsappNumber, right.whatsappNumber);
  }
  if (sortBy == QLatin1String("serial")) {
    return texts(left.serial, right.serial);
  }
  if (sortBy == QLatin1String("status")) {
    return texts(left.status, right.status);
  }
  if (sortBy == QLatin1String("balance")) {
    return left.balance < right.balance ? -1 : right.balance < left.balance ? 1 : 0;
  }
  // The creation time, as the wall-clock day and time it was read as (a conversion to an
  // instant for every comparison would cost more than the rest of the merge); a row
  // without one is the oldest.
  if (!left.createdAt || !right.createdAt) {
    return int(left.createdAt.has_value()) - int(right.createdAt.has_value());
  }
  const auto key = [](const QDateTime& moment) {
    return std::pair{moment.date().toJulianDay(), moment.time().msecsSinceStartOfDay()};
  };
  const auto a = key(*left.createdAt);
  const auto b = key(*right.createdAt);
  return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

bool RegisterMerge::before(const CustomerItem& left, const CustomerItem& right, const QString& sortBy,
                           bool ascending) {
  const int order = compare(left, right, sortBy);
  return ascending ? order < 0 : order > 0;
}

std::vector<CustomerItem> RegisterMerge::merge(const std::vector<CustomerItem>& orders,
                                               const std::vector<CustomerItem>& repairs, const QString& sortBy,
                                               bool ascending) {
  std::vector<CustomerItem> merged;
  merged.reserve(orders.size() + repairs.size());
  auto order = orders.begin();
  auto repair = repairs.begin();
  while (order != orders.end() || repair != repairs.end()) {
    const bool takeRepair =
        order == orders.end() || (repair != repairs.end() && before(*repair, *order, sortBy, ascending));
    merged.push_back(takeRepair ? *repair++ : *order++);
  }
  return merged;
}
