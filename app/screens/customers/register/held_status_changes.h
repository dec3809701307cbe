#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/register/customer_item.h"

// The register's status changes that wait in the outbox. A page read while one waits (from
// the response cache, or from a backend that has not had it yet) shows it, marked pending:
// else the old status and balance would come back, and completing the order again would
// record its balance-clearance sale a second time.
class HeldStatusChanges {
 public:
  using Json = nlohmann::ordered_json;

  // As the outbox holds them now.
  static HeldStatusChanges inOutbox();
  // From outbox entries, oldest first: of several changes to one record, the last counts.
  explicit HeldStatusChanges(const std::vector<Json>& entries);

  // Each row with its record's held change, if any, applied and marked pending.
  std::vector<CustomerItem> appliedTo(std::vector<CustomerItem> rows) const;

 private:
  struct Change {
    QString status;
    double balance = 0;
  };

  // Keyed by the record's path, as the status change is sent to it.
  QHash<QString, Change> byPath_;
};
