#pragma once

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

struct LedgerLine;

// What the shop owes one vendor as its ledger page shows it: taken from the vendor's
// record when the page opens and moved by every entry added or deleted there. Held in
// minor units, so that bills and payments that cancel out leave exactly nothing owed.
class LedgerBalance {
 public:
  enum class Status { Payable, Clear, Advance };

  explicit LedgerBalance(qint64 minorUnits = 0) : minorUnits_(minorUnits) {}
  // The record's "current_balance"; absent or unreadable is 0.
  static LedgerBalance ofVendor(const nlohmann::ordered_json& vendor);

  qint64 minorUnits() const { return minorUnits_; }
  // Above 0 the shop owes the vendor; below 0 the vendor holds an advance.
  Status status() const;

  void added(const LedgerLine& line);
  void deleted(const LedgerLine& line);

 private:
  qint64 minorUnits_;
};
