#pragma once

#include <concepts>
#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "services/pos/note_check.h"
#include "db/ledger_totals_row.h"
#include "services/pos/shift_summary.h"

// The till's arithmetic on money, which it keeps in whole minor units (hundredths). Every
// function answers from its arguments alone.
class ShiftMath {
 public:
  // An amount in currency units as minor units, halves away from zero. The product is
  // formed in double precision first, so 1.005 gives 100. Only for finite amounts.
  static qint64 toPaisa(double amount);
  // A whole amount, multiplied exactly.
  template <std::integral Whole>
  static constexpr qint64 toPaisa(Whole amount) {
    return static_cast<qint64>(amount) * 100;
  }

  // Minor units as the currency units that request bodies and reports carry.
  static double toUnits(qint64 minorUnits) { return static_cast<double>(minorUnits) / 100.0; }

  // The totals of a shift from its ledger rows in ledger order.
  static ShiftSummary summarize(qint64 openingFloat, const std::vector<LedgerTotalsRow>& rows);
  // The same from whole ledger rows as JSON objects (column name to value); a missing or
  // null column reads as "" or 0.
  static ShiftSummary summarize(qint64 openingFloat, const std::vector<nlohmann::ordered_json>& rows);

  // A cash count: note value (the key) times the number of notes, plus "coins" as an
  // amount; each term rounded on its own. A key that is not a number counts nothing.
  static qint64 countTotal(const nlohmann::ordered_json& breakdown);
  // A note's value as a cash count keys it: "5000", "0.5".
  static QString noteKey(double denomination);

  // "balanced", "short" or "over".
  static QString reconStatus(qint64 variance);

  // A variance beyond `threshold` either way needs a reason and a note of at least
  // `minimumLength` UTF-16 units, both trimmed.
  static NoteCheck noteCheck(qsizetype minimumLength, const std::optional<QString>& note,
                             const std::optional<QString>& reason, qint64 threshold, qint64 variance);
};
