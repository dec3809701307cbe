#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "services/pos/pos_result.h"
#include "services/pos/shift_state.h"

class PosShiftRepository;

// The till's reads a screen starts, each holding the repository, so that a read under way,
// and the writes of a refresh, run to their end when the screen that asked has gone.
class HeldShiftReads {
 public:
  static QCoro::Task<PosResult<ShiftState>> load(std::shared_ptr<PosShiftRepository> till);
  static QCoro::Task<> refreshFromServer(std::shared_ptr<PosShiftRepository> till);
};
