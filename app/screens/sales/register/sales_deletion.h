#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <optional>

#include "screens/sales/till/delete_reason.h"

class ApiService;

// Deletes sales of the register under one reason, one after the other, each by its id.
// A deletion fails when the backend refused it or could not be reached; one failure does
// not stop the others.
class SalesDeletion {
 public:
  struct Outcome {
    int failures = 0;
    // A refusal for want of an owner's rights (403) was among the failures.
    bool refused = false;
  };

  // Runs to its end even when the screen that started it is gone.
  static QCoro::Task<Outcome> remove(ApiService& api, QStringList ids, DeleteReason reason);

  // What to tell the user in red after a run: none when every sale was deleted; the
  // owner-only message when any deletion was refused as such; else how many failed.
  static std::optional<QString> failureText(const Outcome& outcome);
};
