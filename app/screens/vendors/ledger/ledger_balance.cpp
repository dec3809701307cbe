/*
 * Holds a vendor's balance as one signed number that ledger lines move up or down, and reads the
 * status from its sign.
 */
#include "screens/vendors/ledger/ledger_balance.h"

#include "screens/vendors/ledger/ledger_line.h"
#include "screens/vendors/model/vendor_fields.h"

LedgerBalance LedgerBalance::ofVendor(const nlohmann::ordered_json& vendor) {
  return LedgerBalance(VendorFields::balance(vendor));
}

LedgerBalance::Status LedgerBalance::status() const {
  if (minorUnits_ > 0) {
    return Status::Payable;
  }
  return minorUnits_ == 0 ? Status::Clear : Status::Advance;
}

void LedgerBalance::added(const LedgerLine& line) { minorUnits_ += line.effect(); }

// Undoes added: a line with effect 500 takes 0 to 500 and back.
void LedgerBalance::deleted(const LedgerLine& line) { minorUnits_ -= line.effect(); }
