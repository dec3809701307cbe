#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include "db/db_result.h"

class PosLocalStore;

// The backend's answers to a shift's open and close, taken into the till's tables the same
// way whether the answer came at once or from a replay of the outbox: the local shift, its
// ledger rows and its Z number follow the backend.
class ShiftAnswers {
 public:
  using Json = nlohmann::ordered_json;

  // The write under `idempotencyKey` reached the backend (`accepted`) or was refused for
  // good with `answer`. Keys of other writes change nothing.
  static DbStatus take(PosLocalStore& store, const QString& idempotencyKey, const Json& answer, bool accepted);

  // The local row of a shift object of the backend.
  static Json localRowOf(const Json& serverShift);

 private:
  static DbStatus openAccepted(PosLocalStore& store, const QString& shiftUuid, const Json& answer);
  static DbStatus openRefused(PosLocalStore& store, const QString& shiftUuid);
  static DbStatus closeAccepted(PosLocalStore& store, const QString& shiftUuid, const Json& answer);
  // Refused because another close of the shift stands: the shift takes that one.
  static DbStatus closeRefused(PosLocalStore& store, const QString& shiftUuid, const Json& answer);
  // The backend closed the shift under `zSeq`: its row and report take the number, and the
  // shop's next close here counts on from it.
  static DbStatus takeZSeq(PosLocalStore& store, const QString& shiftUuid, const Json& zSeq);
};
