#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// The till's tables as a test sets them up and reads them back, straight through the
// local database, for the signed-in shop and terminal of the shop fixture.
class TillLedger {
 public:
  using Json = nlohmann::ordered_json;

  // No shifts, no ledger rows and no sequence counter.
  static void clear();
  // A shift of the signed-in terminal, with that status ("open" or "closed").
  static void addShift(const QString& shiftUuid, const QString& status, const QString& businessDate);
  // The ledger rows written under `idempotencyKey`, and every row, by terminal_seq.
  static std::vector<Json> rowsOf(const QString& idempotencyKey);
  static std::vector<Json> allRows();
  static Json shift(const QString& shiftUuid);
  // The shop's "terminal_seq:" counter; 0 when there is none.
  static qint64 lastTerminalSeq();
  // Moves the row's created_at back, as if it had been written `seconds` ago.
  static void age(const QString& idempotencyKey, int seconds);
  // The row's payload_json read back as JSON.
  static Json payloadOf(const Json& row);
};
