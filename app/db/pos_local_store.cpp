/*
 * Keeps a till's shifts, ledger rows and cached bootstrap data in the local SQLite database.
 * Values travel as JSON: the helpers at the top bind a JSON array to a statement's "?" in order
 * and read rows back as JSON objects, and the PosLocalStore methods build on them. A write that
 * must change several rows together, or draw a sequence number, opens a transaction, and an early
 * return before commit() undoes what it did. Numbers come from DatabaseHelper's counters inside
 * that same transaction. Ledger rows move between the states 'queued', 'synced' and 'dead', while
 * a shift counts as running when its status is 'open' or 'closing'.
 */
#include "db/pos_local_store.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

#include <QDateTime>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/json_rows.h"
#include "db/ledger_draft.h"
#include "db/sqlite_statement.h"
#include "db/sqlite_transaction.h"

namespace {

using Json = nlohmann::ordered_json;

// The columns of local_shifts a caller may set; updated_at is the store's own. Only these
// names ever reach the SQL, so a caller's map cannot change what a statement does.
constexpr std::array<std::string_view, 26> kShiftColumns = {
    "shift_uuid",     "tenant_id",       "terminal_id",   "status",        "opened_by_id",
    "opened_by_name", "opened_at",       "business_date", "opening_float", "float_breakdown",
    "closed_by_id",   "closed_by_name",  "closed_at",     "z_seq",         "expected_cash",
    "counted_cash",   "variance",        "variance_reason", "variance_note", "count_breakdown",
    "z_snapshot",     "shift_number",    "server_id",     "server_recon_status", "remote_state",
    "sync_state"};

// The kinds of a sale posted to the sales collection that a deletion can void.
constexpr const char* kVoidableSale =
    "kind IN ('sale','advance','balance','expense') AND (endpoint GLOB '*/api/sales' OR endpoint GLOB '*/api/sales/')";

// An absent value becomes SQL NULL through bindValue, while a present but empty string is stored
// as empty text. Queries that test IS NOT NULL, such as the one in shiftOfWrite, depend on that
// difference.
Json textOrNull(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

// The JSON type alone decides what is bound, whatever the column expects. A nested object or array
// is stored as its JSON text, so a caller may pass a breakdown as it is, but reading it back gives
// a string to parse.
DbStatus bindValue(SqliteStatement& statement, int index, const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return statement.bindNull(index);
    case Json::value_t::boolean:
      // SQLite has no boolean type of its own, so true is stored as 1 and false as 0.
      return statement.bind(index, qint64(value.get<bool>()));
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return statement.bind(index, value.get<qint64>());
    case Json::value_t::string:
      return statement.bind(index, QString::fromStdString(value.get_ref<const std::string&>()));
    case Json::value_t::object:
    case Json::value_t::array:
      return statement.bind(index, QString::fromStdString(value.dump()));
    default:
      // Money is whole minor units; a fraction here is a caller's mistake, not a value.
      return DbError{QStringLiteral("a till column holds no fractional number: %1").arg(QString::fromStdString(value.dump()))};
  }
}

// `sql` with its "?" parameters bound to `values` in order.
DbResult<SqliteStatement> prepared(SqliteDatabase& database, const std::string& sql, const Json& values) {
  DbResult<SqliteStatement> statement = database.prepare(sql);
  if (!statement) {
    return statement;
  }
  // SQLite numbers parameters from 1, which is why the index is raised before it is used. The
  // order of `values` is the whole contract with the SQL text: a "?" added to a statement needs
  // its value at the same place in the array.
  int index = 0;
  for (const Json& value : values) {
    if (DbStatus bound = bindValue(statement.value(), ++index, value); !bound) {
      return bound.error();
    }
  }
  return statement;
}

// Reads the whole result into memory before returning, as the statement lives only as long as this
// call.
DbResult<std::vector<Json>> rowsOf(SqliteDatabase& database, const std::string& sql, const Json& values) {
  DbResult<SqliteStatement> query = prepared(database, sql, values);
  return query ? JsonRows::read(query.value()) : DbResult<std::vector<Json>>(query.error());
}

// Finding no row is a success with an empty optional, so callers can tell "not there" from a
// failed query. The rows are all read before the first is taken, so a query that may match many
// does well to carry LIMIT 1.
DbResult<std::optional<Json>> firstRowOf(SqliteDatabase& database, const std::string& sql, const Json& values) {
  DbResult<std::vector<Json>> rows = rowsOf(database, sql, values);
  if (!rows) {
    return rows.error();
  }
  if (rows->empty()) {
    return std::optional<Json>();
  }
  return std::optional<Json>(std::move(rows->front()));
}

// Runs `sql` once; answers how many rows it changed.
DbResult<int> run(SqliteDatabase& database, const std::string& sql, const Json& values) {
  DbResult<SqliteStatement> statement = prepared(database, sql, values);
  if (!statement) {
    return statement.error();
  }
  // One step carries an INSERT, UPDATE or DELETE that returns no rows to its end.
  if (const DbResult<bool> done = statement->step(); !done) {
    return done.error();
  }
  // SQLite keeps this count per connection, for the last INSERT, UPDATE or DELETE that finished.
  // It has to be read before another write runs, and it says nothing about a SELECT.
  return sqlite3_changes(database.handle());
}

// For writes where the number of rows does not matter: an UPDATE that matches no row is a success
// here. Callers that must know whether a row was hit use run() instead, as closeShiftLocally and
// keepLockedCount do.
DbStatus runStatus(SqliteDatabase& database, const std::string& sql, const Json& values) {
  const DbResult<int> changed = run(database, sql, values);
  return changed ? DbStatus() : changed.error();
}

// The columns `fields` names, each checked against the allow-list, and their values in
// the same order.
struct ShiftColumns {
  // Views into string literals, not into the caller's map, so they stay valid after that map is
  // gone.
  std::vector<std::string_view> names;
  Json values = Json::array();
};

// Fails on the first unknown name, before any SQL is built. A null is refused as well: a caller
// with nothing to set has to pass an empty object. Since updated_at is not in the list, a caller
// that names it gets an error.
DbResult<ShiftColumns> shiftColumnsOf(const Json& fields) {
  if (!fields.is_object()) {
    return DbError{QStringLiteral("shift fields must be an object")};
  }
  ShiftColumns columns;
  for (const auto& [name, value] : fields.items()) {
    const auto known = std::find(kShiftColumns.begin(), kShiftColumns.end(), name);
    if (known == kShiftColumns.end()) {
      return DbError{QStringLiteral("not a column of a shift: %1").arg(QString::fromStdString(name))};
    }
    columns.names.push_back(*known);
    columns.values.push_back(value);
  }
  return columns;
}

// Builds both lists a statement needs. With the names status and z_seq, the suffix " = ?" gives
// "status = ?, z_seq = ?" for an UPDATE, and an empty suffix gives "status, z_seq" for an INSERT.
// No names give an empty string, which the UPDATE builders check before they add a comma.
std::string joined(const std::vector<std::string_view>& names, std::string_view suffix) {
  std::string text;
  for (const std::string_view name : names) {
    text += text.empty() ? "" : ", ";
    text += name;
    text += suffix;
  }
  return text;
}

// INSERT of a shift row with updated_at set now; `conflict` is what follows the values.
DbStatus insertShift(SqliteDatabase& database, const Json& shift, const std::string& conflict) {
  DbResult<ShiftColumns> columns = shiftColumnsOf(shift);
  if (!columns) {
    return columns.error();
  }
  // Name and value are added as a pair to keep the two lists the same length. A shift with two
  // fields ends up with three names, three values and the placeholders "?, ?, ?".
  columns->names.push_back("updated_at");
  columns->values.push_back(PosLocalStore::nowIso().toStdString());
  std::string placeholders;
  for (std::size_t i = 0; i < columns->names.size(); ++i) {
    placeholders += i == 0 ? "?" : ", ?";
  }
  return runStatus(database,
                   "INSERT INTO local_shifts (" + joined(columns->names, "") + ") VALUES (" + placeholders + ")" +
                       conflict,
                   columns->values);
}

// A shift in 'closing' still counts as running: it blocks a second open on its terminal, can still
// be closed, and still takes a locked count.
constexpr const char* kRunning = "status IN ('open','closing')";

// The columns a close writes into its shift's row.
constexpr std::array<const char*, 14> kCloseColumns = {
    "status",          "closed_by_id",  "closed_by_name",  "closed_at",     "z_seq",
    "expected_cash",   "counted_cash",  "variance",        "variance_reason", "variance_note",
    "count_breakdown", "z_snapshot",    "server_recon_status", "sync_state"};

// Takes the server's running shift for its terminal: any other running one becomes closed
// and superseded, and a stored row of the same uuid takes every column of `shift`. A
// shift closed here is refused with kShiftClosedHere.
DbStatus adoptIn(SqliteDatabase& database, const Json& shift) {
  // Json::array is spelled out because a single Json value in bare braces may be taken as a copy
  // of that value instead of an array holding it.
  const DbResult<std::optional<Json>> stored = firstRowOf(database, "SELECT status FROM local_shifts WHERE shift_uuid = ?",
                                                          Json::array({shift.value("shift_uuid", Json())}));
  if (!stored) {
    return stored.error();
  }
  // Checked before the first write, so a late answer from the server cannot reopen a shift that
  // was already closed on this till. A uuid that is not stored yet passes and is inserted below.
  if (stored.value() && stored.value()->value("status", Json()) == "closed") {
    return DbError{QString::fromLatin1(PosLocalStore::kShiftClosedHere)};
  }
  const Json others = {PosLocalStore::nowIso().toStdString(), shift.value("tenant_id", Json()),
                       shift.value("terminal_id", Json()), shift.value("shift_uuid", Json())};
  // Limited to the same tenant and terminal, and to running shifts, so earlier closed shifts keep
  // their remote_state. The shift being adopted is left out by its uuid, as its own row is
  // rewritten by the insert that follows.
  if (DbStatus superseded = runStatus(database,
                                      std::string("UPDATE local_shifts SET status = 'closed', remote_state = "
                                                  "'superseded', updated_at = ? WHERE tenant_id = ? AND "
                                                  "terminal_id = ? AND shift_uuid <> ? AND ") +
                                          kRunning,
                                      others);
      !superseded) {
    return superseded;
  }
  // Every column is taken from the new row (one it lacks gets its default), as a
  // replacement would; unlike REPLACE, a clash with another shift's Z number fails
  // instead of deleting that shift.
  std::string replaceAll;
  // `excluded` is SQLite's name for the row that could not be inserted. The uuid is skipped
  // because it is the key that matched. A column added to kShiftColumns is taken over here without
  // further change.
  for (const std::string_view column : kShiftColumns) {
    if (column != "shift_uuid") {
      replaceAll += std::string(column) + " = excluded." + std::string(column) + ", ";
    }
  }
  // Not part of kShiftColumns, so it is added by hand. It also ends the list, which is why each
  // column before it can be followed by a comma.
  replaceAll += "updated_at = excluded.updated_at";
  return insertShift(database, shift, " ON CONFLICT (shift_uuid) DO UPDATE SET " + replaceAll);
}

// Draws the next terminal number and writes the row within the caller's transaction, which the
// caller must commit. The number is returned even when the row was left out as a repeat, so a
// success here does not prove that a new row exists.
DbResult<qint64> insertDraft(SqliteTransaction& transaction, LedgerDraft& draft) {
  const DbResult<qint64> seq = DatabaseHelper::nextTerminalSeq(transaction, draft.tenantId);
  if (!seq) {
    return seq;
  }
  // Set before payload.dump() below, so the stored payload carries the same number as the
  // terminal_seq column. The caller's draft is changed in place and shows the number too.
  draft.payload["terminal_seq"] = seq.value();
  // The order follows the column list of the INSERT below, 25 values for 25 columns. Several
  // neighbours are plain integers or plain text, so two swapped entries would be stored without an
  // error.
  const Json values = {draft.id.toStdString(),
                       draft.tenantId.toStdString(),
                       textOrNull(draft.shiftUuid),
                       draft.kind.toStdString(),
                       textOrNull(draft.refSaleId),
                       textOrNull(draft.serial),
                       draft.actorId.toStdString(),
                       draft.actorName.toStdString(),
                       draft.gross,
                       draft.discount,
                       draft.net,
                       draft.cash,
                       draft.card,
                       draft.bank,
                       draft.wallet,
                       draft.other,
                       textOrNull(draft.reasonCode),
                       textOrNull(draft.note),
                       seq.value(),
                       PosLocalStore::nowIso().toStdString(),
                       draft.endpoint.toStdString(),
                       draft.method.toStdString(),
                       draft.payload.dump(),
                       draft.idempotencyKey.toStdString(),
                       draft.syncState.toStdString()};
  // Only a repeated id or key is left out; any other broken rule (a missing actor, an
  // unknown kind) fails the write rather than dropping the row unseen.
  const DbStatus inserted = runStatus(
      transaction.database(),
      "INSERT INTO local_ledger (id, tenant_id, shift_uuid, kind, ref_sale_id, serial, actor_id, actor_name, gross, "
      "discount, net, cash, card, bank, wallet, other, reason_code, note, terminal_seq, created_at, endpoint, method, "
      "payload_json, idempotency_key, sync_state) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
      values);
  return inserted ? seq : DbResult<qint64>(inserted.error());
}

// A shop's rows still waiting. Looked up through the few queued rows (idx_ledger_sync):
// the "+" keeps SQLite from walking all of the shop's rows by their sequence index instead.
constexpr const char* kQueuedOfShop = "+tenant_id = ? AND sync_state = 'queued'";

}  // namespace

PosLocalStore::PosLocalStore(DatabaseHelper& db) : db_(db) {}

// Asked for at the start of each operation, so a database that cannot be opened comes back as that
// operation's error.
DbResult<SqliteDatabase*> PosLocalStore::database() { return db_.database(); }

DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::rows(const std::string& sql, const Row& values) {
  const DbResult<SqliteDatabase*> opened = database();
  return opened ? rowsOf(*opened.value(), sql, values) : DbResult<std::vector<Row>>(opened.error());
}

DbResult<std::optional<PosLocalStore::Row>> PosLocalStore::firstRow(const std::string& sql, const Row& values) {
  const DbResult<SqliteDatabase*> opened = database();
  return opened ? firstRowOf(*opened.value(), sql, values) : DbResult<std::optional<Row>>(opened.error());
}

// The returned transaction must reach commit(). Methods here rely on this for their error paths:
// they simply return, and what was written since begin() is undone.
DbResult<SqliteTransaction> PosLocalStore::begin() {
  const DbResult<SqliteDatabase*> opened = database();
  return opened ? SqliteTransaction::begin(*opened.value()) : DbResult<SqliteTransaction>(opened.error());
}

DbStatus PosLocalStore::execute(const std::string& sql, const Row& values) {
  const DbResult<SqliteDatabase*> opened = database();
  return opened ? runStatus(*opened.value(), sql, values) : DbStatus(opened.error());
}

// The counter and the row share one transaction, so a failed insert does not use up a number.
DbResult<qint64> PosLocalStore::insertLedger(LedgerDraft& draft) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  const DbResult<qint64> seq = insertDraft(transaction.value(), draft);
  if (!seq) {
    return seq;
  }
  const DbStatus committed = transaction->commit();
  return committed ? seq : DbResult<qint64>(committed.error());
}

// The check for a running shift, the new shift and its ledger row are one transaction. If the
// ledger row cannot be written, the shift is not left behind without it.
DbStatus PosLocalStore::insertOpenShift(LedgerDraft& draft, const Row& shift) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  const Json terminal = {shift.value("tenant_id", Json()), shift.value("terminal_id", Json())};
  const DbResult<std::optional<Json>> running = firstRowOf(
      transaction->database(),
      std::string("SELECT shift_uuid FROM local_shifts WHERE tenant_id = ? AND terminal_id = ? AND ") + kRunning,
      terminal);
  if (!running) {
    return running.error();
  }
  // A separate error text lets the caller tell this refusal from a database failure. Shifts of
  // other terminals of the same tenant do not count.
  if (running.value()) {
    return DbError{QString::fromLatin1(kShiftAlreadyOpen)};
  }
  // With no conflict clause a shift_uuid that is already stored fails the insert; here an existing
  // shift is never overwritten, unlike in adoptIn.
  if (DbStatus inserted = insertShift(transaction->database(), shift, ""); !inserted) {
    return inserted;
  }
  if (const DbResult<qint64> seq = insertDraft(transaction.value(), draft); !seq) {
    return seq.error();
  }
  return transaction->commit();
}

// Draws the Z number, closes the row, then writes the ledger row, all in one transaction. The
// number comes first because both the UPDATE and the draft need it. Any failure up to the commit
// leaves the shift running and the number unused. On success the Z number is returned.
DbResult<qint64> PosLocalStore::closeShiftLocally(const CloseDraftFor& draftFor, const QString& shiftUuid,
                                                  const QString& tenantId, const Row& fields, LedgerDraft* written) {
  // Done before the transaction starts, so a wrong column name is refused without touching the
  // database.
  DbResult<ShiftColumns> columns = shiftColumnsOf(fields);
  if (!columns) {
    return columns.error();
  }
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  const DbResult<qint64> zSeq = DatabaseHelper::nextZSeq(transaction.value(), tenantId);
  if (!zSeq) {
    return zSeq;
  }
  // The caller's values come first, then the three that the statement adds. Fields closed_at and
  // counted_cash give "closed_at = ?, counted_cash = ?, status = 'closed', z_seq = ?, updated_at =
  // ?" plus the uuid, so five values in all. If `fields` also names status or z_seq, SQLite takes
  // the rightmost assignment, which is the one made here.
  Json values = columns->values;
  values.push_back(zSeq.value());
  values.push_back(nowIso().toStdString());
  values.push_back(shiftUuid.toStdString());
  const std::string assignments = joined(columns->names, " = ?");
  const DbResult<int> closed =
      run(transaction->database(),
          "UPDATE local_shifts SET " + assignments + (assignments.empty() ? "" : ", ") +
              "status = 'closed', z_seq = ?, updated_at = ? WHERE shift_uuid = ? AND " + kRunning,
          values);
  if (!closed) {
    return closed.error();
  }
  // No row changed means the uuid is unknown or the shift is no longer running. This is what stops
  // a second close of the same shift from getting a second Z number.
  if (closed.value() == 0) {
    return DbError{QString::fromLatin1(kShiftNotOpen)};  // the transaction rolls the Z counter back
  }
  // Called only once the row is known to be closed, and while the transaction is still open. The
  // callback gets the Z number so that it can put it into the report it builds.
  LedgerDraft draft = draftFor(zSeq.value());
  if (const DbResult<qint64> seq = insertDraft(transaction.value(), draft); !seq) {
    return seq.error();
  }
  // The row keeps the report its close sends, in the same transaction: a crash never
  // leaves a closed shift without the report of its Z number.
  if (const Json& report = draft.payload.value("z_snapshot", Json()); report.is_object()) {
    // Runs after the first UPDATE, so the report from the draft replaces a z_snapshot given in
    // `fields`. When the payload holds no object under that name, the value from `fields` stays.
    if (DbStatus kept = runStatus(transaction->database(), "UPDATE local_shifts SET z_snapshot = ? WHERE shift_uuid = ?",
                                  {report.dump(), shiftUuid.toStdString()});
        !kept) {
      return kept.error();
    }
  }
  const DbStatus committed = transaction->commit();
  if (!committed) {
    return committed.error();
  }
  // Handed over only after the commit, so a caller never holds a draft whose row was rolled back.
  // A null pointer means the caller does not want it. The payload already holds its terminal_seq.
  if (written) {
    *written = std::move(draft);
  }
  return zSeq;
}

DbStatus PosLocalStore::adoptServerShift(const Row& shift) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  if (DbStatus adopted = adoptIn(transaction->database(), shift); !adopted) {
    return adopted;
  }
  return transaction->commit();
}

// Replaces a shift opened here with the backend's own: the local row is marked superseded and
// linked by server_id, the backend's row is stored, and the ledger rows move over. These steps
// stand or fall together, so a refusal from adoptIn also undoes the link.
DbStatus PosLocalStore::giveWayToServerShift(const QString& localUuid, const Row& serverShift) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  SqliteDatabase& db = transaction->database();
  const DbResult<std::optional<Json>> local =
      firstRowOf(db, "SELECT * FROM local_shifts WHERE shift_uuid = ?", {localUuid.toStdString()});
  if (!local) {
    return local.error();
  }
  // Makes a repeated call harmless: the first one has already moved the rows, and nothing has been
  // written in this transaction yet, so it can end without a commit.
  if (local.value() && local.value()->value("remote_state", Json()) == "superseded") {
    return {};
  }
  Json taken = serverShift;
  if (local.value() && local.value()->value("status", Json()) == "closed") {
    // Closed here before the backend's answer came: that close is the backend shift's.
    for (const char* column : kCloseColumns) {
      // Overwrites what the server sent, status and z_seq included. The values come from the row
      // read at the start, before the UPDATE below clears its Z number. A local close with z_seq
      // 12 thus gives the backend's shift 12, while the local row ends with NULL and the two do
      // not clash.
      taken[column] = local.value()->value(column, Json());
    }
  }
  // The local shift lets go of its Z number first, which the backend's shift may take.
  if (DbStatus linked = runStatus(db,
                                  "UPDATE local_shifts SET status = 'closed', remote_state = 'superseded', z_seq = "
                                  "NULL, server_id = ?, shift_number = ?, updated_at = ? WHERE shift_uuid = ?",
                                  {serverShift.value("server_id", Json()), serverShift.value("shift_number", Json()),
                                   nowIso().toStdString(), localUuid.toStdString()});
      !linked) {
    return linked;
  }
  // Must come after the UPDATE above: the local row is closed by now, so adoptIn does not find it
  // among the running shifts and its Z number is free.
  if (DbStatus adopted = adoptIn(db, taken); !adopted) {
    return adopted;
  }
  // From here on ledgerForShift and the totals find these rows under the backend's uuid. The
  // 'shift_open' row stays with the local shift it opened.
  if (DbStatus moved = runStatus(db, "UPDATE local_ledger SET shift_uuid = ? WHERE shift_uuid = ? AND kind <> 'shift_open'",
                                 {serverShift.value("shift_uuid", Json()), localUuid.toStdString()});
      !moved) {
    return moved;
  }
  return transaction->commit();
}

// Finds the shift that took over after giveWayToServerShift, through the server_id that both rows
// then share. The answer is empty for a shift that was not superseded, and for one that was
// superseded without a server_id, since nothing links it to another row.
DbResult<std::optional<QString>> PosLocalStore::shiftInPlaceOf(const QString& shiftUuid) {
  const DbResult<std::optional<Json>> row = firstRow(
      "SELECT taker.shift_uuid FROM local_shifts AS given JOIN local_shifts AS taker ON taker.tenant_id = "
      "given.tenant_id AND taker.terminal_id = given.terminal_id AND taker.server_id = given.server_id AND "
      "taker.shift_uuid <> given.shift_uuid WHERE given.shift_uuid = ? AND given.remote_state = 'superseded' AND "
      "given.server_id IS NOT NULL LIMIT 1",
      {shiftUuid.toStdString()});
  if (!row) {
    return row.error();
  }
  return row.value() ? std::optional(QString::fromStdString(row.value()->value("shift_uuid", std::string())))
                     : std::nullopt;
}

// Puts the server's Z number on a shift and into its stored report. False means another shift of
// the same terminal already holds that number, and nothing was changed; an error means the
// database failed.
DbResult<bool> PosLocalStore::takeServerZSeq(const QString& shiftUuid, qint64 zSeq) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  SqliteDatabase& db = transaction->database();
  const std::string uuid = shiftUuid.toStdString();
  const DbResult<std::optional<Json>> holder = firstRowOf(
      db,
      "SELECT other.shift_uuid FROM local_shifts AS other JOIN local_shifts AS own ON own.shift_uuid = ? AND "
      "other.tenant_id = own.tenant_id AND other.terminal_id = own.terminal_id WHERE other.z_seq = ? AND "
      "other.shift_uuid <> own.shift_uuid",
      {uuid, zSeq});
  if (!holder) {
    return holder.error();
  }
  if (holder.value()) {
    return false;
  }
  const DbResult<std::optional<Json>> row =
      firstRowOf(db, "SELECT z_snapshot FROM local_shifts WHERE shift_uuid = ?", {uuid});
  if (!row) {
    return row.error();
  }
  const Json stored = row.value() ? row.value()->value("z_snapshot", Json()) : Json();
  // The column holds the report as text, so it has to be parsed. The `false` argument turns bad
  // JSON into a discarded value instead of an exception.
  Json snapshot = stored.is_string() ? Json::parse(stored.get<std::string>(), nullptr, false) : stored;
  if (snapshot.is_object() && snapshot.contains("header") && snapshot["header"].is_object()) {
    // Keeps the report in step with the column: with a stored header z_seq of 7 and a server
    // number of 9, both end as 9. A report without a header object gets no new one.
    snapshot["header"]["z_seq"] = zSeq;
  }
  // Text that could not be parsed, or a column that held no text, is written back as it was, so
  // only z_seq changes then. The ordered JSON type keeps the report's keys in their stored order.
  const Json snapshotColumn = stored.is_string() && !snapshot.is_discarded() ? Json(snapshot.dump()) : stored;
  if (DbStatus updated = runStatus(db, "UPDATE local_shifts SET z_seq = ?, z_snapshot = ?, updated_at = ? WHERE shift_uuid = ?",
                                   {zSeq, snapshotColumn, nowIso().toStdString(), uuid});
      !updated) {
    return updated.error();
  }
  const DbStatus committed = transaction->commit();
  return committed ? DbResult<bool>(true) : DbResult<bool>(committed.error());
}

// Sets just the named columns, whatever the shift's status, and an unknown uuid is not reported.
// Empty `fields` still move updated_at, which is why the comma depends on `assignments`.
DbStatus PosLocalStore::updateShift(const QString& shiftUuid, const Row& fields) {
  DbResult<ShiftColumns> columns = shiftColumnsOf(fields);
  if (!columns) {
    return columns.error();
  }
  Json values = columns->values;
  values.push_back(nowIso().toStdString());
  values.push_back(shiftUuid.toStdString());
  const std::string assignments = joined(columns->names, " = ?");
  return execute("UPDATE local_shifts SET " + assignments + (assignments.empty() ? "" : ", ") +
                     "updated_at = ? WHERE shift_uuid = ?",
                 values);
}

// Stores the count only while the shift is running. The condition is part of the UPDATE itself, so
// no close can slip in between a check and the write, and a changed count of 0 becomes
// kShiftNotOpen.
DbStatus PosLocalStore::keepLockedCount(const QString& shiftUuid, const Row& breakdown) {
  const DbResult<SqliteDatabase*> opened = database();
  if (!opened) {
    return opened.error();
  }
  const DbResult<int> kept =
      run(*opened.value(),
          std::string("UPDATE local_shifts SET count_breakdown = ?, updated_at = ? WHERE shift_uuid = ? AND ") + kRunning,
          {breakdown.dump(), nowIso().toStdString(), shiftUuid.toStdString()});
  if (!kept) {
    return kept.error();
  }
  return kept.value() == 0 ? DbStatus(DbError{QString::fromLatin1(kShiftNotOpen)}) : DbStatus();
}

DbStatus PosLocalStore::raiseCounters(const QString& tenantId, std::optional<qint64> lastTerminalSeq,
                                      std::optional<qint64> lastZSeq) {
  return db_.raiseCounters(tenantId, lastTerminalSeq, lastZSeq);
}

DbResult<std::optional<PosLocalStore::Row>> PosLocalStore::shiftByUuid(const QString& shiftUuid) {
  return firstRow("SELECT * FROM local_shifts WHERE shift_uuid = ?", {shiftUuid.toStdString()});
}

// An empty answer means no running shift. One in 'closing' is returned too, so a caller that needs
// an open one has to look at its status.
DbResult<std::optional<PosLocalStore::Row>> PosLocalStore::openShift(const QString& tenantId,
                                                                     const QString& terminalId) {
  return firstRow(std::string("SELECT * FROM local_shifts WHERE tenant_id = ? AND terminal_id = ? AND ") + kRunning,
                    {tenantId.toStdString(), terminalId.toStdString()});
}

// Queued and synced rows both belong to the shift, as a sale counts before the server has seen it.
// Dead rows are left out.
DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::ledgerForShift(const QString& shiftUuid) {
  return rows("SELECT * FROM local_ledger WHERE shift_uuid = ? AND sync_state <> 'dead' ORDER BY terminal_seq",
                {shiftUuid.toStdString()});
}

// Uses the same filter and order as ledgerForShift, so totals cover the same rows, but fills a
// typed struct directly instead of going through JSON.
DbResult<std::vector<LedgerTotalsRow>> PosLocalStore::totalsRowsForShift(const QString& shiftUuid) {
  const DbResult<SqliteDatabase*> opened = database();
  if (!opened) {
    return opened.error();
  }
  DbResult<SqliteStatement> query =
      prepared(*opened.value(),
               "SELECT kind, actor_id, actor_name, gross, discount, net, cash, card, bank, wallet, other FROM "
               "local_ledger WHERE shift_uuid = ? AND sync_state <> 'dead' ORDER BY terminal_seq",
               {shiftUuid.toStdString()});
  if (!query) {
    return query.error();
  }
  std::vector<LedgerTotalsRow> totals;
  for (;;) {
    const DbResult<bool> stepped = query->step();
    if (!stepped) {
      return stepped.error();
    }
    // A step that yields no row marks the end, so a shift without ledger rows gives an empty list
    // and not an error.
    if (!stepped.value()) {
      return totals;
    }
    const SqliteStatement& row = query.value();
    // The numbers are positions in the SELECT above, from 0 for kind to 10 for other, so both have
    // to change together. Text is copied into std::string because SQLite's own buffer is valid
    // only until the next step.
    totals.push_back({.kind = std::string(row.columnUtf8(0)),
                      .actorId = std::string(row.columnUtf8(1)),
                      .actorName = std::string(row.columnUtf8(2)),
                      .gross = row.columnInt(3),
                      .discount = row.columnInt(4),
                      .net = row.columnInt(5),
                      .cash = row.columnInt(6),
                      .card = row.columnInt(7),
                      .bank = row.columnInt(8),
                      .wallet = row.columnInt(9),
                      .other = row.columnInt(10)});
  }
}

DbResult<qint64> PosLocalStore::pendingCount(const QString& tenantId) {
  const DbResult<std::optional<Json>> row =
      firstRow(std::string("SELECT COUNT(*) AS n FROM local_ledger WHERE ") + kQueuedOfShop, {tenantId.toStdString()});
  if (!row) {
    return row.error();
  }
  const Json count = row.value() ? row.value()->value("n", Json()) : Json();
  // COUNT(*) gives one integer row even when nothing matches; the 0 only covers an answer of
  // another shape.
  return count.is_number_integer() ? count.get<qint64>() : qint64(0);
}

// Ordered by terminal_seq, so the rows come back in the order in which their numbers were drawn.
DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::queuedRows(const QString& tenantId) {
  return rows(std::string("SELECT * FROM local_ledger WHERE ") + kQueuedOfShop + " ORDER BY terminal_seq",
                {tenantId.toStdString()});
}

DbResult<std::optional<PosLocalStore::Row>> PosLocalStore::ledgerByServerId(const QString& serverId) {
  // A repair job's advance or a petty expense holds the id of its own record, which a
  // sale may share: only rows posted to the sales collection are the sale.
  return firstRow(std::string("SELECT * FROM local_ledger WHERE server_id = ? AND ") + kVoidableSale +
                      " ORDER BY terminal_seq LIMIT 1",
                  {serverId.toStdString()});
}

// Empty both for an unknown key and for a write made outside a shift. After giveWayToServerShift
// the moved rows answer with the backend's shift.
DbResult<std::optional<QString>> PosLocalStore::shiftOfWrite(const QString& idempotencyKey) {
  const DbResult<std::optional<Json>> row = firstRow(
      "SELECT shift_uuid FROM local_ledger WHERE idempotency_key = ? AND shift_uuid IS NOT NULL LIMIT 1",
      {idempotencyKey.toStdString()});
  if (!row) {
    return row.error();
  }
  const Json shift = row.value() ? row.value()->value("shift_uuid", Json()) : Json();
  return shift.is_string() ? std::optional(QString::fromStdString(shift.get<std::string>())) : std::nullopt;
}

// COALESCE keeps a server_id that is already stored when the caller has none to give. There is no
// condition on the current state, so a dead row can become synced as well.
DbStatus PosLocalStore::markSynced(const QString& idempotencyKey, const std::optional<QString>& serverId) {
  return execute("UPDATE local_ledger SET sync_state = 'synced', synced_at = ?, server_id = COALESCE(?, server_id) "
                   "WHERE idempotency_key = ?",
                   {nowIso().toStdString(), textOrNull(serverId), idempotencyKey.toStdString()});
}

// Only a queued row can die, so a late failure does not touch one already synced. Once dead, a row
// drops out of pendingCount, queuedRows and its shift's totals.
DbStatus PosLocalStore::markDead(const QString& idempotencyKey) {
  return execute("UPDATE local_ledger SET sync_state = 'dead' WHERE idempotency_key = ? AND sync_state = 'queued'",
                   {idempotencyKey.toStdString()});
}

// The way back from markDead, and only from there: a synced row is not queued again. The row kept
// its terminal_seq, so it returns to its old place in queuedRows and counts in the shift's totals
// again.
DbStatus PosLocalStore::markQueued(const QString& idempotencyKey) {
  return execute("UPDATE local_ledger SET sync_state = 'queued' WHERE idempotency_key = ? AND sync_state = 'dead'",
                   {idempotencyKey.toStdString()});
}

// Settings and staff are replaced in one transaction, so readers do not see new settings beside an
// old staff list. A part that is missing or of the wrong type leaves its cached copy as it was.
DbStatus PosLocalStore::cacheBootstrap(const QString& tenantId, const Row& bootstrap) {
  DbResult<SqliteTransaction> transaction = begin();
  if (!transaction) {
    return transaction.error();
  }
  SqliteDatabase& db = transaction->database();
  const std::string tenant = tenantId.toStdString();
  const std::string fetchedAt = nowIso().toStdString();
  const Json settings = bootstrap.is_object() ? bootstrap.value("settings", Json()) : Json();
  if (settings.is_object()) {
    if (DbStatus kept = runStatus(db,
                                  "INSERT OR REPLACE INTO local_settings (tenant_id, settings_json, fetched_at) "
                                  "VALUES (?, ?, ?)",
                                  {tenant, settings.dump(), fetchedAt});
        !kept) {
      return kept;
    }
  }
  const Json staff = bootstrap.is_object() ? bootstrap.value("staff", Json()) : Json();
  if (staff.is_array()) {
    // The list is replaced as a whole, so a member missing from the new one disappears here too.
    // An empty array therefore clears the tenant's staff, while an absent one does not.
    if (DbStatus cleared = runStatus(db, "DELETE FROM local_staff WHERE tenant_id = ?", {tenant}); !cleared) {
      return cleared;
    }
    for (const Json& member : staff) {
      if (!member.is_object()) {
        continue;
      }
      const Json id = member.value("staff_id", Json());
      const Json name = member.value("name", Json());
      const Json role = member.value("role", Json());
      const Json policy = member.value("policy", Json());
      const Json values = {id.is_string() ? id : Json(id.dump()),
                           tenant,
                           name.is_string() ? name : Json(""),
                           role.is_string() ? role : Json("staff"),
                           policy.is_null() ? std::string("{}") : policy.dump(),
                           fetchedAt};
      // A staff id named twice breaks the key: the whole bootstrap, settings too, is undone.
      if (DbStatus inserted = runStatus(db,
                                        "INSERT INTO local_staff (staff_id, tenant_id, name, role, policy_json, "
                                        "fetched_at) VALUES (?, ?, ?, ?, ?, ?)",
                                        values);
          !inserted) {
        return inserted;
      }
    }
  }
  return transaction->commit();
}

// An empty list can mean that nothing was cached or that the tenant has no staff.
DbResult<std::vector<PosLocalStore::Row>> PosLocalStore::cachedStaff(const QString& tenantId) {
  DbResult<std::vector<Json>> staffRows = rows(
      "SELECT staff_id, name, role, policy_json FROM local_staff WHERE tenant_id = ? ORDER BY name",
      {tenantId.toStdString()});
  if (!staffRows) {
    return staffRows;
  }
  std::vector<Row> staff;
  staff.reserve(staffRows->size());
  for (const Json& row : staffRows.value()) {
    Json policy = Json::parse(row.value("policy_json", std::string()), nullptr, false);
    // One unreadable policy fails the whole call, so a member is never returned with a policy
    // silently left out.
    if (policy.is_discarded()) {
      return DbError{QStringLiteral("the cached policy of staff %1 is not JSON")
                         .arg(QString::fromStdString(row.value("staff_id", std::string())))};
    }
    // Each pair in braces becomes a key and its value, so this builds an object. The policy is
    // returned parsed, under "policy" instead of the column's name.
    staff.push_back(Json{{"staff_id", row["staff_id"]},
                         {"name", row["name"]},
                         {"role", row["role"]},
                         {"policy", std::move(policy)}});
  }
  return staff;
}

// An empty optional means no settings were cached for the tenant; a stored text that is not a JSON
// object is an error.
DbResult<std::optional<PosLocalStore::Row>> PosLocalStore::cachedSettings(const QString& tenantId) {
  const DbResult<std::optional<Json>> row = firstRow(
      "SELECT settings_json FROM local_settings WHERE tenant_id = ?", {tenantId.toStdString()});
  if (!row) {
    return row.error();
  }
  if (!row.value()) {
    return std::optional<Row>();
  }
  Json settings = Json::parse(row.value()->value("settings_json", std::string()), nullptr, false);
  // Covers failed parsing as well, since a discarded value is not an object either.
  if (!settings.is_object()) {
    return DbError{QStringLiteral("the cached till settings are not a JSON object")};
  }
  return std::optional<Row>(std::move(settings));
}

// Local time without an offset, with three or six decimals. QDateTime goes down to milliseconds
// only, so the remaining microseconds are added as text.
QString PosLocalStore::nowIso() {
  const auto now = std::chrono::system_clock::now();
  const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  const QString local = QDateTime::fromMSecsSinceEpoch(micros / 1000).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  const qint64 extra = micros % 1000;
  // Padded to three digits to keep its place value: 123007 microseconds past the second give
  // ".123" and an extra of 7, hence ".123007". With an extra of 0 the text stops at ".123".
  return extra == 0 ? local : local + QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
}
