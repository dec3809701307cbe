#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "db/db_result.h"
#include "db/ledger_totals_row.h"

class DatabaseHelper;
class SqliteDatabase;
class SqliteTransaction;
struct LedgerDraft;

// The till's access to its tables in the local database: shifts, the ledger that mirrors
// every money-bearing write, and the staff and settings cached from the backend. It keeps
// no state of its own: every user makes a store over the one helper. Every write that
// touches more than one row is one transaction.
class PosLocalStore {
 public:
  // A row as a JSON object of column name to value, in the table's column order.
  using Row = nlohmann::ordered_json;
  // The ledger row of a close, made once the close's Z number is known.
  using CloseDraftFor = std::function<LedgerDraft(qint64 zSeq)>;

  // The messages of the state errors, which the shift repository tells apart.
  static constexpr const char* kShiftAlreadyOpen = "shift_already_open";
  static constexpr const char* kShiftNotOpen = "shift_not_open";
  static constexpr const char* kShiftClosedHere = "shift_closed_here";

  explicit PosLocalStore(DatabaseHelper& db);

  // Raises the shop's terminal sequence and Z counters to the backend's figures; none
  // leaves a counter alone, and no counter goes down.
  DbStatus raiseCounters(const QString& tenantId, std::optional<qint64> lastTerminalSeq,
                         std::optional<qint64> lastZSeq);
  // Writes the row with the shop's next terminal sequence number, which it also adds to
  // `draft.payload` as "terminal_seq" so that the body sent afterwards carries it. A row
  // whose id or idempotency key is stored already is left out; its number is used up.
  DbResult<qint64> insertLedger(LedgerDraft& draft);
  // A new running shift with its "shift_open" row; refused with kShiftAlreadyOpen while the
  // terminal has an open or closing shift. `shift` holds columns of local_shifts.
  DbStatus insertOpenShift(LedgerDraft& draft, const Row& shift);
  // Closes the running shift with `fields` and the shop's next Z number, and writes the row
  // `draftFor` makes for that number, keeping the report ("z_snapshot") of its body in the
  // shift row; answers the number, and gives `written` the row as written (its payload
  // with "terminal_seq") when one is passed. A shift that is not running is refused with
  // kShiftNotOpen and no Z number is used up.
  DbResult<qint64> closeShiftLocally(const CloseDraftFor& draftFor, const QString& shiftUuid,
                                     const QString& tenantId, const Row& fields, LedgerDraft* written = nullptr);
  // Takes the server's running shift for this terminal: any other running one becomes
  // closed and superseded, and a stored row of the same uuid is replaced whole. A shift
  // closed here is refused with kShiftClosedHere and nothing changes: the server lists it
  // open only until its close, kept for a replay, reaches it.
  DbStatus adoptServerShift(const Row& shift);
  // The backend answered the open of `localUuid` with its own running shift of the
  // terminal, `serverShift`, which takes the local one's place: the local shift's ledger
  // rows but its open move to it, and so does the local close when the shift was closed here. The local
  // shift ends closed and superseded, linked to the backend's by its "server_id". A
  // backend shift closed here is refused with kShiftClosedHere and nothing changes; a
  // local shift that gave way already changes nothing.
  DbStatus giveWayToServerShift(const QString& localUuid, const Row& serverShift);
  // The shift that took the place of `shiftUuid` here; none when no shift did.
  DbResult<std::optional<QString>> shiftInPlaceOf(const QString& shiftUuid);
  // The server closed the shift under another Z number: the row and the header of its
  // stored report take it. Answers false, changing nothing, when another shift of the
  // terminal holds that number here.
  DbResult<bool> takeServerZSeq(const QString& shiftUuid, qint64 zSeq);
  // Changes the named columns of one shift; an unknown uuid changes nothing.
  DbStatus updateShift(const QString& shiftUuid, const Row& fields);
  // Keeps the blind count locked for a running shift as its closing count; a shift no
  // longer running is refused with kShiftNotOpen.
  DbStatus keepLockedCount(const QString& shiftUuid, const Row& breakdown);

  DbResult<std::optional<Row>> shiftByUuid(const QString& shiftUuid);
  // The terminal's open or closing shift.
  DbResult<std::optional<Row>> openShift(const QString& tenantId, const QString& terminalId);
  // The shift's rows that are not dead, by ascending terminal_seq.
  DbResult<std::vector<Row>> ledgerForShift(const QString& shiftUuid);
  // The same rows with only the columns a shift's totals read.
  DbResult<std::vector<LedgerTotalsRow>> totalsRowsForShift(const QString& shiftUuid);
  DbResult<qint64> pendingCount(const QString& tenantId);
  // The shop's ledger rows still waiting to reach the server, by ascending terminal_seq.
  DbResult<std::vector<Row>> queuedRows(const QString& tenantId);
  // The mirrored sale (sale, advance, balance or expense posted to the sales collection)
  // the server knows by `serverId`.
  DbResult<std::optional<Row>> ledgerByServerId(const QString& serverId);
  // The shift of the ledger rows written under `idempotencyKey`; none without such rows.
  DbResult<std::optional<QString>> shiftOfWrite(const QString& idempotencyKey);

  // The ledger rows written under `idempotencyKey` reached the server: they become synced,
  // dead ones too, with the server's id when it gave one (an earlier id stays otherwise).
  DbStatus markSynced(const QString& idempotencyKey, const std::optional<QString>& serverId);
  // The write under `idempotencyKey` will never reach the server: its rows still queued
  // become dead; synced ones stay.
  DbStatus markDead(const QString& idempotencyKey);
  // The write under `idempotencyKey` waits in the outbox after all: its dead rows are
  // queued again, so that they count until a replay settles them.
  DbStatus markQueued(const QString& idempotencyKey);

  // Keeps the till bootstrap's "settings" map and "staff" list of the shop, in one
  // transaction; a bootstrap without one of them leaves that part as it was.
  DbStatus cacheBootstrap(const QString& tenantId, const Row& bootstrap);
  // {"staff_id", "name", "role", "policy"} of each cached staff member, by name.
  DbResult<std::vector<Row>> cachedStaff(const QString& tenantId);
  // The cached settings object; none when the shop has none cached.
  DbResult<std::optional<Row>> cachedSettings(const QString& tenantId);

  // The local time as ISO-8601 without an offset, with microseconds when they are not 0.
  static QString nowIso();

 private:
  DbResult<SqliteDatabase*> database();
  // One statement on the database, its "?" parameters bound to `values` in order.
  DbResult<std::vector<Row>> rows(const std::string& sql, const Row& values);
  DbResult<std::optional<Row>> firstRow(const std::string& sql, const Row& values);
  DbStatus execute(const std::string& sql, const Row& values);
  DbResult<SqliteTransaction> begin();

  DatabaseHelper& db_;
};
