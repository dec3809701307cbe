/*
 * Takes the repository as a by-value shared_ptr, which the coroutine frame owns until the awaited
 * call ends.
 */
#include "screens/sales/till/held_shift_reads.h"

#include "services/pos/pos_shift_repository.h"

QCoro::Task<PosResult<ShiftState>> HeldShiftReads::load(std::shared_ptr<PosShiftRepository> till) {
  co_return co_await till->load();
}

QCoro::Task<> HeldShiftReads::refreshFromServer(std::shared_ptr<PosShiftRepository> till) {
  co_await till->refreshFromServer();
}
