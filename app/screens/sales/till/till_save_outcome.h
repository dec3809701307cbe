#pragma once

#include <optional>

#include "services/pos/pos_failure.h"

// What a till dialog's save answered: saved, perhaps with ledger rows of the shop still
// waiting to reach the server, or refused with the failure to show. Another error reaches
// a dialog as a failure without a text of its own, which shows the generic message.
struct TillSaveOutcome {
  std::optional<PosFailure> failure{};
  bool waitingToSend = false;

  bool saved() const { return !failure.has_value(); }
};
