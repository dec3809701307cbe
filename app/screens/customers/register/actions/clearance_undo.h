#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/customers/register/customer_item.h"

class ApiService;

// Taking a completion back: the balance-clearance sales that completing the row recorded
// are deleted at the backend as voids with their reason (the till's ledger records each
// void as a deletion does), so that a misclick leaves no money behind, and what they
// cleared is owed again.
class ClearanceUndo {
 public:
  // The void reason the owner's audit shows for these deletions.
  static const QString& reasonCode();

  struct Outcome {
    // What the voided sales cleared, in minor units: the balance owed again.
    qint64 restored = 0;
    // Why the completion stays, in the user's language; nothing when it was undone.
    std::optional<QString> failure;
  };

  // Reads the row's clearance sales live and voids each; stops at the first that cannot
  // be voided. A clearance that still waits in the outbox is not yet a sale to void:
  // then nothing is done.
  static QCoro::Task<Outcome> run(ApiService& api, CustomerItem row, QString newStatus);

  // Whether a sale (as the backend lists it, or as a queued body) is a balance clearance
  // of `row`: of its kind and serial, with the advance marker a clearance carries.
  static bool clears(const nlohmann::ordered_json& sale, const CustomerItem& row);
};
