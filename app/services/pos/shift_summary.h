#pragma once

#include <vector>

#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/pos/actor_totals.h"

// The totals of one shift folded from its ledger rows; money in signed minor units, with
// money taken out of the drawer counted as a positive figure.
struct ShiftSummary {
  qint64 openingFloat = 0;
  qint64 bills = 0;
  qint64 gross = 0;
  qint64 discount = 0;
  qint64 net = 0;
  qint64 advances = 0;
  qint64 balances = 0;
  qint64 returns = 0;
  qint64 voidCount = 0;
  qint64 voidAmount = 0;
  qint64 cash = 0;
  qint64 card = 0;
  qint64 bank = 0;
  qint64 wallet = 0;
  qint64 other = 0;
  qint64 pettyExpense = 0;
  qint64 payIn = 0;
  qint64 payOut = 0;
  qint64 safeDrop = 0;
  qint64 ownerDraw = 0;
  // Every cash amount of the shift, in and out, whatever the row's kind.
  qint64 cashNet = 0;
  // Largest net first.
  std::vector<ActorTotals> byActor;

  // What the drawer should hold. Derived, never stored, so it cannot disagree with its parts.
  qint64 expectedCash() const { return openingFloat + cashNet; }

  // The summary body of a shift report: money in currency units, counts as integers.
  nlohmann::ordered_json toJson() const;
};
