#include "screens/customers/register/register_merge.h"

#include <limits>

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
  // The creation time; a row without one is the oldest.
  const qint64 a = left.createdAt ? left.createdAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
  const qint64 b = right.createdAt ? right.createdAt->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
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
