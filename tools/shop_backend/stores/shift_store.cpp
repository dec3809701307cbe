/*
 * Keeps the tills' shifts in SQLite, with the cash movements and advances booked on them and each
 * shop's last Z number. A shift is one row that goes from open to closed: opening gives it the
 * shop's next shift number, closing fills in its cash figures and Z number. Movements and advances
 * refer to a shift by its UUID and are added at most once per id, so a repeated request does not
 * count twice. Reports share one filter over the shifts. Methods take the database's lock
 * themselves and call each other while holding it, so the same thread must be able to take that
 * lock again.
 */
#include "shift_store.h"

#include "database.h"
#include "till_numbers.h"
#include "utc_timestamp.h"

#include <algorithm>

namespace shop_backend {

namespace {

// shiftOf() reads these columns by position, from 0 for id to 22 for close_terminal_seq. A new
// column belongs at the end; one put in between would shift every later index there.
constexpr const char* shiftColumns
    = "id, tenant_id, terminal_id, shift_uuid, opened_by_id, opened_by, opening_float, client_opened_at, "
      "business_date, shift_number, status, opened_at, closed_by_id, closed_by, client_closed_at, counted_cash, "
      "expected_cash, z_snapshot, closed_at, z_seq, blind, figures, close_terminal_seq";

// The shifts of a ShiftStore::Filter bound as ?1 to ?5.
constexpr const char* filtered
    = "tenant_id = ?1 AND (?2 = '' OR business_date >= ?2) AND (?3 = '' OR business_date <= ?3) "
      "AND (?4 IS NULL OR opened_by_id = ?4) AND (?5 IS NULL OR terminal_id = ?5)";

// An empty date or an absent id switches its condition off: from '2024-03-01' with an empty end
// date takes every shift from that day on. The filter uses ?1 to ?5, so a statement's own
// parameters start at ?6.
void bindFilter(SqliteStatement& statement, const ShiftStore::Filter& filter)
{
    statement.bind(1, filter.tenantId)
        .bind(2, filter.fromDate)
        .bind(3, filter.toDate)
        .bindNullable(4, filter.openedById)
        .bindNullable(5, filter.terminalId);
}

ShiftStore::Shift shiftOf(const SqliteStatement& row)
{
    ShiftStore::Shift shift;
    shift.id = row.integer(0);
    shift.opening = {row.text(1), row.text(2), row.text(3), row.text(4), row.text(5), row.integer(6), row.text(7),
        row.text(8)};
    shift.number = row.integer(9);
    shift.open = row.text(10) == "open";
    shift.openedAt = row.text(11);
    // The closing columns are NULL until close() fills them, so they are read for a closed shift
    // only.
    if (!shift.open) {
        // Columns 20 to 22 may be NULL on a closed shift too: rows closed before these columns
        // were added have no values there, and close() writes NULL for a value it was not given.
        // Missing figures come back as an empty string, the other two as nullopt.
        shift.closing = ShiftStore::Closing {row.text(12), row.text(13), row.text(14), row.integer(15),
            row.integer(16), row.text(17), row.isNull(20) ? std::nullopt : std::optional(row.integer(20) != 0),
            row.isNull(21) ? std::string() : row.text(21),
            row.isNull(22) ? std::nullopt : std::optional(row.integer(22))};
        shift.closedAt = row.text(18);
        shift.zSeq = row.integer(19);
    }
    return shift;
}

ShiftStore::Movement movementOf(const SqliteStatement& row)
{
    return {row.text(0), row.text(1), row.text(2), row.text(3), row.integer(4), row.text(5), row.text(6),
        row.text(7), row.text(8), row.text(9)};
}

// movementOf() reads these by position, and addMovement() binds them in the same order as ?1 to
// ?10. created_at is left out because it is only written and sorted by; the insert adds it as ?11.
constexpr const char* movementColumns
    = "tenant_id, id, shift_uuid, kind, amount, category, note, actor_id, approval_id, local_time";

} // namespace

ShiftStore::ShiftStore(Database& database)
    : database_(database)
{
    auto guard = database_.lock();
    // The constraints back up the checks in the code. The partial unique index allows one open
    // shift per terminal and any number of closed ones. UNIQUE (tenant_id, z_seq) does not hinder
    // open shifts, since SQLite takes NULLs as different from each other.
    database_.execute(R"sql(
        CREATE TABLE IF NOT EXISTS till_shifts (
            id               INTEGER PRIMARY KEY AUTOINCREMENT,
            tenant_id        TEXT NOT NULL,
            terminal_id      TEXT NOT NULL,
            shift_uuid       TEXT NOT NULL,
            opened_by_id     TEXT NOT NULL,
            opened_by        TEXT NOT NULL,
            opening_float    INTEGER NOT NULL CHECK (opening_float >= 0),
            client_opened_at TEXT NOT NULL,
            business_date    TEXT NOT NULL,
            shift_number     INTEGER NOT NULL,
            status           TEXT NOT NULL CHECK (status IN ('open', 'closed')),
            opened_at        TEXT NOT NULL,
            closed_by_id     TEXT,
            closed_by        TEXT,
            client_closed_at TEXT,
            counted_cash     INTEGER,
            expected_cash    INTEGER,
            z_snapshot       TEXT,
            closed_at        TEXT,
            z_seq            INTEGER,
            blind            INTEGER CHECK (blind IN (0, 1)),
            UNIQUE (tenant_id, shift_uuid),
            UNIQUE (tenant_id, shift_number),
            UNIQUE (tenant_id, z_seq)
        );
        CREATE UNIQUE INDEX IF NOT EXISTS till_shifts_one_open_per_terminal
            ON till_shifts (tenant_id, terminal_id) WHERE status = 'open';
        CREATE INDEX IF NOT EXISTS till_shifts_by_date ON till_shifts (tenant_id, business_date);
        CREATE TABLE IF NOT EXISTS till_cash_movements (
            tenant_id   TEXT NOT NULL,
            id          TEXT NOT NULL,
            shift_uuid  TEXT NOT NULL,
            kind        TEXT NOT NULL,
            amount      INTEGER NOT NULL CHECK (amount > 0),
            category    TEXT NOT NULL,
            note        TEXT NOT NULL,
            actor_id    TEXT NOT NULL,
            approval_id TEXT NOT NULL,
            created_at  TEXT NOT NULL,
            PRIMARY KEY (tenant_id, id)
        );
        CREATE INDEX IF NOT EXISTS till_cash_movements_by_shift ON till_cash_movements (tenant_id, shift_uuid);
        CREATE TABLE IF NOT EXISTS till_z_counters (
            tenant_id  TEXT PRIMARY KEY,
            last_z_seq INTEGER NOT NULL
        );
        CREATE TABLE IF NOT EXISTS till_advances (
            tenant_id  TEXT NOT NULL,
            job_id     TEXT NOT NULL,
            shift_uuid TEXT NOT NULL,
            cash       INTEGER NOT NULL CHECK (cash >= 0),
            created_at TEXT NOT NULL,
            PRIMARY KEY (tenant_id, job_id)
        );
        CREATE INDEX IF NOT EXISTS till_advances_by_shift ON till_advances (tenant_id, shift_uuid, cash);
    )sql");
    // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so columns added later need
    // their own step. The local_time, figures and close_terminal_seq columns are created only by
    // these steps, which therefore run on a new database as well.
    if (!database_.hasColumn("till_shifts", "blind"))
        database_.execute("ALTER TABLE till_shifts ADD COLUMN blind INTEGER CHECK (blind IN (0, 1))");
    if (!database_.hasColumn("till_cash_movements", "local_time")) {
        database_.execute("ALTER TABLE till_cash_movements ADD COLUMN local_time TEXT NOT NULL DEFAULT ''");
        // Older movements have only the time they were stored; its first 19 characters, up to the
        // seconds, stand in for the local time. addMovement() falls back to the same form.
        database_.execute("UPDATE till_cash_movements SET local_time = substr(created_at, 1, 19)");
    }
    // Must follow the step above, as the index needs local_time. It holds every column
    // pettyExpenses() uses, so that sum can be answered from the index alone.
    database_.execute("CREATE INDEX IF NOT EXISTS till_cash_movements_by_kind "
                      "ON till_cash_movements (tenant_id, kind, local_time, amount)");
    if (!database_.hasColumn("till_shifts", "figures")) {
        database_.execute("ALTER TABLE till_shifts ADD COLUMN figures TEXT");
        database_.execute("ALTER TABLE till_shifts ADD COLUMN close_terminal_seq INTEGER");
    }
}

ShiftStore::OpenResult ShiftStore::open(const Opening& opening)
{
    auto guard = database_.lock();
    // The UUID is looked up before the terminal. A repeated open would otherwise find its own
    // shift on the terminal and be told that another one is open. A shift closed in the meantime
    // is returned as AlreadyThere too.
    if (auto existing = find(opening.tenantId, opening.shiftUuid))
        return {OpenOutcome::AlreadyThere, std::move(*existing)};
    if (auto other = openOn(opening.tenantId, opening.terminalId))
        return {OpenOutcome::OtherOpen, std::move(*other)};
    // The number is worked out inside the insert. An aggregate without GROUP BY gives one row even
    // when the shop has no shifts, so the first gets 0 + 1 = 1; with 7 as the highest, the next
    // gets 8.
    auto insert = database_.prepare(
        "INSERT INTO till_shifts (tenant_id, terminal_id, shift_uuid, opened_by_id, opened_by, opening_float, "
        "client_opened_at, business_date, shift_number, status, opened_at) "
        "SELECT ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, COALESCE(MAX(shift_number), 0) + 1, 'open', ?9 "
        "FROM till_shifts WHERE tenant_id = ?1");
    insert.bind(1, opening.tenantId)
        .bind(2, opening.terminalId)
        .bind(3, opening.shiftUuid)
        .bind(4, opening.openedById)
        .bind(5, opening.openedBy)
        .bind(6, opening.openingFloat)
        .bind(7, opening.clientOpenedAt)
        .bind(8, opening.businessDate)
        .bind(9, utcTimestampNow());
    insert.step();
    // Read back for the id, shift number and opening time, which the insert gave the row.
    return {OpenOutcome::Opened, *find(opening.tenantId, opening.shiftUuid)};
}

std::optional<ShiftStore::Shift> ShiftStore::openOn(const std::string& tenantId, const std::string& terminalId)
{
    return findWhere("terminal_id = ?2 AND status = 'open'", tenantId, terminalId);
}

std::optional<ShiftStore::Shift> ShiftStore::find(const std::string& tenantId, const std::string& shiftUuid)
{
    return findWhere("shift_uuid = ?2", tenantId, shiftUuid);
}

// `condition` becomes part of the SQL, so it must be fixed text that takes its value through ?2.
// Both conditions in use match at most one row, by the UNIQUE constraint on the UUID or the index
// on open shifts, so no order is needed.
std::optional<ShiftStore::Shift> ShiftStore::findWhere(const std::string& condition, const std::string& tenantId,
    const std::string& value)
{
    auto guard = database_.lock();
    auto select = database_.prepare(
        std::string("SELECT ") + shiftColumns + " FROM till_shifts WHERE tenant_id = ?1 AND " + condition);
    select.bind(1, tenantId).bind(2, value);
    if (!select.step())
        return std::nullopt;
    return shiftOf(select);
}

// Reserves nothing: the number counts as used only once close() has stored it. Until then a second
// call returns the same one, and the UNIQUE constraint refuses it on a second shift of the shop.
std::int64_t ShiftStore::nextZSeq(const std::string& tenantId)
{
    return lastZSeq(tenantId) + 1;
}

void ShiftStore::close(const std::string& tenantId, const std::string& shiftUuid, const Closing& closing,
    std::int64_t zSeq)
{
    auto guard = database_.lock();
    // The test for 'open' makes the first close final: a repeated one matches no row and leaves
    // the stored count, snapshot and Z number alone.
    auto update = database_.prepare(
        "UPDATE till_shifts SET status = 'closed', closed_by_id = ?3, closed_by = ?4, client_closed_at = ?5, "
        "counted_cash = ?6, expected_cash = ?7, z_snapshot = ?8, closed_at = ?9, z_seq = ?10, blind = ?11, "
        "figures = ?12, close_terminal_seq = ?13 WHERE tenant_id = ?1 AND shift_uuid = ?2 AND status = 'open'");
    update.bind(1, tenantId)
        .bind(2, shiftUuid)
        .bind(3, closing.closedById)
        .bind(4, closing.closedBy)
        .bind(5, closing.clientClosedAt)
        .bind(6, closing.countedCash)
        .bind(7, closing.expectedCash)
        .bind(8, closing.zSnapshot)
        .bind(9, utcTimestampNow())
        .bind(10, zSeq)
        .bindNullable(11, closing.blind ? std::optional<std::int64_t>(*closing.blind) : std::nullopt)
        .bindNullable(12, closing.figures.empty() ? std::nullopt : std::optional(closing.figures))
        .bindNullable(13, closing.terminalSeq);
    update.step();
    // The counter must not go back: closing with 7 when 9 is the last number leaves it at 9. The
    // shift just updated is already part of what lastZSeq() sees.
    setLastZSeq(tenantId, std::max(zSeq, lastZSeq(tenantId)));
}

std::vector<ShiftStore::Shift> ShiftStore::list(const std::string& tenantId, const std::string& fromDate,
    const std::string& toDate, std::int64_t offset, std::int64_t limit)
{
    // Leaves the opener and the terminal unset, so the shifts of all of them are listed.
    return list(Filter {tenantId, fromDate, toDate}, offset, limit);
}

std::vector<ShiftStore::Shift> ShiftStore::list(const Filter& filter, std::int64_t offset, std::int64_t limit)
{
    auto guard = database_.lock();
    // Several shifts can share a business date; the id settles their order, so that one page
    // follows on from another without repeating or skipping a shift while the rows stay the same.
    auto select = database_.prepare(std::string("SELECT ") + shiftColumns + " FROM till_shifts WHERE " + filtered
        + " ORDER BY business_date DESC, id DESC LIMIT ?6 OFFSET ?7");
    bindFilter(select, filter);
    select.bind(6, limit).bind(7, offset);
    std::vector<Shift> shifts;
    while (select.step())
        shifts.push_back(shiftOf(select));
    return shifts;
}

std::int64_t ShiftStore::count(const std::string& tenantId, const std::string& fromDate, const std::string& toDate)
{
    auto guard = database_.lock();
    // Uses the same filter as list(), so the count fits the pages listed for the same dates.
    auto select = database_.prepare(std::string("SELECT COUNT(*) FROM till_shifts WHERE ") + filtered);
    bindFilter(select, Filter {tenantId, fromDate, toDate});
    select.step();
    return select.integer(0);
}

ShiftStore::Variances ShiftStore::variances(const Filter& filter)
{
    auto guard = database_.lock();
    // A variance is counted less expected cash, so a shortage is negative. Closed shifts with
    // -500, 0 and 200 give a net of -300, shortages of -500, overages of 200 and 2 shifts that
    // were off. Without any shifts the sums would be NULL, which coalesce turns into 0. Open
    // shifts stay out because they have no count yet.
    auto select = database_.prepare(
        std::string("SELECT coalesce(sum(variance), 0), coalesce(sum(min(variance, 0)), 0), "
                    "coalesce(sum(max(variance, 0)), 0), count(*) FILTER (WHERE variance <> 0) FROM (SELECT "
                    "counted_cash - expected_cash AS variance FROM till_shifts WHERE ")
        + filtered + " AND status = 'closed')");
    bindFilter(select, filter);
    select.step();
    return {select.integer(0), select.integer(1), select.integer(2), select.integer(3)};
}

void ShiftStore::rebook(const std::string& tenantId, const std::string& shiftUuid, const std::string& figures,
    std::int64_t expectedCash)
{
    auto guard = database_.lock();
    // Replaces only the figures and the expected cash of a closed shift; the counted cash, Z
    // snapshot and Z number stay as they were at the close. variances() works from the stored
    // columns, so it shows the new difference at once.
    auto update = database_.prepare("UPDATE till_shifts SET figures = ?3, expected_cash = ?4 "
                                    "WHERE tenant_id = ?1 AND shift_uuid = ?2 AND status = 'closed'");
    update.bind(1, tenantId).bind(2, shiftUuid).bind(3, figures).bind(4, expectedCash);
    update.step();
}

bool ShiftStore::addMovement(const Movement& movement)
{
    auto guard = database_.lock();
    // RETURNING gives a row only when one was inserted, so step() is true for a new movement and
    // false when the shop already has this id. In that case the stored movement stays unchanged,
    // even if the new one differs.
    auto insert = database_.prepare(std::string("INSERT INTO till_cash_movements (") + movementColumns
        + ", created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) "
          "ON CONFLICT (tenant_id, id) DO NOTHING RETURNING id");
    // Taken once, so that created_at and a local time derived from it name the same moment.
    const std::string now = utcTimestampNow();
    insert.bind(1, movement.tenantId)
        .bind(2, movement.id)
        .bind(3, movement.shiftUuid)
        .bind(4, movement.kind)
        .bind(5, movement.amount)
        .bind(6, movement.category)
        .bind(7, movement.note)
        .bind(8, movement.actorId)
        .bind(9, movement.approvalId)
        .bind(10, movement.localTime.empty() ? now.substr(0, 19) : movement.localTime)
        .bind(11, now);
    return insert.step();
}

std::optional<ShiftStore::Movement> ShiftStore::findMovement(const std::string& tenantId, const std::string& id)
{
    auto guard = database_.lock();
    // Looks by shop and id alone, whatever the shift; after addMovement() has returned false, this
    // finds the movement that was there first.
    auto select = database_.prepare(
        std::string("SELECT ") + movementColumns + " FROM till_cash_movements WHERE tenant_id = ?1 AND id = ?2");
    select.bind(1, tenantId).bind(2, id);
    if (!select.step())
        return std::nullopt;
    return movementOf(select);
}

std::vector<ShiftStore::Movement> ShiftStore::movementsOf(const std::string& tenantId, const std::string& shiftUuid)
{
    auto guard = database_.lock();
    // The id settles the order of movements stored at the same time, so the list comes out the
    // same on each read.
    auto select = database_.prepare(std::string("SELECT ") + movementColumns
        + " FROM till_cash_movements WHERE tenant_id = ?1 AND shift_uuid = ?2 ORDER BY created_at, id");
    select.bind(1, tenantId).bind(2, shiftUuid);
    std::vector<Movement> movements;
    while (select.step())
        movements.push_back(movementOf(select));
    return movements;
}

std::int64_t ShiftStore::pettyExpenses(const std::string& tenantId, const std::string& from, const std::string& to)
{
    auto guard = database_.lock();
    // Both bounds are inclusive and compared as text, so they need the form of local_time. An end
    // of '2024-03-05' would leave out '2024-03-05T10:00:00', because the longer text sorts after
    // it; the end needs its time as well. An empty bound is no bound.
    auto select = database_.prepare(
        "SELECT coalesce(sum(amount), 0) FROM till_cash_movements WHERE tenant_id = ?1 AND kind = 'petty_expense' "
        "AND (?2 = '' OR local_time >= ?2) AND (?3 = '' OR local_time <= ?3)");
    select.bind(1, tenantId).bind(2, from).bind(3, to);
    select.step();
    return select.integer(0);
}

bool ShiftStore::addAdvance(const std::string& tenantId, const std::string& jobId, const std::string& shiftUuid,
    std::int64_t cash)
{
    auto guard = database_.lock();
    // A job has one advance per shop: the first one stays with its shift, and a second for the
    // same job returns false, even from another shift. Cash may be 0, for an advance paid wholly
    // by other means, but the table's CHECK refuses less.
    auto insert = database_.prepare("INSERT INTO till_advances (tenant_id, job_id, shift_uuid, cash, created_at) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (tenant_id, job_id) DO NOTHING "
                                    "RETURNING job_id");
    insert.bind(1, tenantId).bind(2, jobId).bind(3, shiftUuid).bind(4, cash).bind(5, utcTimestampNow());
    return insert.step();
}

std::int64_t ShiftStore::advancedCash(const std::string& tenantId, const std::string& shiftUuid)
{
    auto guard = database_.lock();
    // A shift without advances gives 0, since the sum over no rows is NULL and coalesce replaces
    // it.
    auto select = database_.prepare(
        "SELECT coalesce(sum(cash), 0) FROM till_advances WHERE tenant_id = ?1 AND shift_uuid = ?2");
    select.bind(1, tenantId).bind(2, shiftUuid);
    select.step();
    return select.integer(0);
}

std::int64_t ShiftStore::lastZSeq(const std::string& tenantId)
{
    auto guard = database_.lock();
    // Takes the higher of the counter and the shifts' own numbers: a counter at 12 with a shift at
    // 14 gives 14, so the next is 15. Numbers from kMostTillNumber up are left out on both sides,
    // so that one of them cannot set where the count goes on. Each side needs its COALESCE,
    // because MAX of two values is NULL when either is; with neither, the result is 0 and the
    // first Z number is 1.
    auto select = database_.prepare(
        "SELECT MAX(COALESCE((SELECT last_z_seq FROM till_z_counters WHERE tenant_id = ?1 AND last_z_seq < ?2), 0), "
        "COALESCE((SELECT MAX(z_seq) FROM till_shifts WHERE tenant_id = ?1 AND z_seq < ?2), 0))");
    select.bind(1, tenantId).bind(2, kMostTillNumber);
    select.step();
    return select.integer(0);
}

void ShiftStore::setLastZSeq(const std::string& tenantId, std::int64_t zSeq)
{
    auto guard = database_.lock();
    // Stores the number as given, even a lower one; close() passes the higher of the two to keep
    // the counter from falling.
    auto upsert = database_.prepare("INSERT INTO till_z_counters (tenant_id, last_z_seq) VALUES (?1, ?2) "
                                    "ON CONFLICT (tenant_id) DO UPDATE SET last_z_seq = excluded.last_z_seq");
    upsert.bind(1, tenantId).bind(2, zSeq);
    upsert.step();
}

void ShiftStore::clear()
{
    auto guard = database_.lock();
    // The shifts and the counters must go together, since lastZSeq() reads both and either one
    // left behind would carry the old numbering on. This empties the tables for all shops. Row ids
    // still go on from the last one, as AUTOINCREMENT keeps its own count.
    database_.execute("DELETE FROM till_shifts; DELETE FROM till_cash_movements; DELETE FROM till_z_counters; "
                      "DELETE FROM till_advances;");
}

} // namespace shop_backend
