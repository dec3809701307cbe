#pragma once

#include <optional>

#include <QDateTime>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "services/pos/pos_session.h"
#include "services/pos/shift_summary.h"

// The till as every till screen loads it: who works here, the terminal's running shift
// (a local shift row) with its totals, and how many of the shop's ledger rows still wait
// to reach the backend.
struct ShiftState {
  PosSession session;
  // The local row of the open or closing shift; none when no shift runs.
  std::optional<nlohmann::ordered_json> shift;
  std::optional<ShiftSummary> summary;
  qint64 pending = 0;

  // The backend no longer lists the shift as open, though it runs here.
  bool forceClosedRemotely() const;
  // None without a shift or when its "opened_at" does not read as a time.
  std::optional<QDateTime> openedAt() const;
};
