#pragma once

#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/repairing/repair_form_model.h"

class ApiService;

// Saving the repair form. The form is marked busy before anything is asked of the
// backend, so a second click while a serial is claimed does nothing. A new job takes
// the serial a live claim answers, else "N/A": a peeked serial was never handed out, and
// another job may get it. An edit keeps its stored serial.
class RepairFormSubmit {
 public:
  struct Outcome {
    enum class Kind {
      Ignored,  // a save was already under way, or the form is gone
      Invalid,  // the form shows its problems; nothing was sent
      Sent,     // the backend took it
      Kept,     // it waits in the outbox
      Refused,  // the backend refused it; the form keeps what was typed
    };
    Kind kind = Kind::Ignored;
    // What was sent or kept.
    nlohmann::ordered_json body;
    // The backend's reason for a refusal.
    QString message;
  };

  // After a new job is sent or kept the form is emptied; the caller peeks again and
  // opens the receipt on the body.
  static QCoro::Task<Outcome> submit(QPointer<RepairFormModel> model, ApiService& api);
};
