#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/sync/write_outcome.h"

class ApiService;

// Writes a label's code onto one stock item (a frame, a lens, a contact lens): sent now,
// or kept in the outbox for the next replay.
class BarcodeSave {
 public:
  static QCoro::Task<WriteOutcome> send(ApiService& api, QString itemUrl, QString code);
};
