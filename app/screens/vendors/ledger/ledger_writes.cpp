/*
 * Counts writes so that balance reads overlapping them can be recognised.
 */
#include "screens/vendors/ledger/ledger_writes.h"

void LedgerWrites::started() {
  ++sent_;
  ++inFlight_;
}

void LedgerWrites::ended() { --inFlight_; }
