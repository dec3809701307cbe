#pragma once

#include "screens/sales/till/cash_movement_dialog.h"
#include "screens/sales/till/counter_name_dialog.h"
#include "screens/sales/till/shift_open_dialog.h"

class ApiService;
struct PosSession;

// The till dialogs' saves, each through a shift repository of its own over the
// application's database: a save keeps nothing of its dialog, so it runs to its end
// even when the dialog is gone.
class TillSaveActions {
 public:
  static ShiftOpenDialog::Actions shiftOpen(ApiService& api);
  // A refused cash-out opens the manager override for `session`.
  static CashMovementDialog::Actions cashMovement(ApiService& api, PosSession session);
  static CounterNameDialog::SaveName counterName(ApiService& api);
};
