/*
 * Sets up a till against a live test backend and lets tests read back what it stored. The
 * constructor makes the API client and a staff token. Before each test, reset() empties the till's
 * tables, writes the owner's settings and registers the device; signInAsStaff() may then switch
 * the till to the staff member. The remaining methods send faults or control requests to the
 * backend, or query the local tables directly in SQL.
 */
#include "till_testbed.h"

#include <chrono>

#include <QtTest>

#include "db/database_helper.h"
#include "db/json_rows.h"
#include "db/pos_local_store.h"
#include "db/sqlite_database.h"
#include "db/sqlite_statement.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/pos/pos_write_interceptor.h"
#include "services/sync/sync_service.h"
#include "staff_pages.h"

namespace {

using Json = nlohmann::ordered_json;

// Null when the database can't be opened, so callers check first: rowsOf() then returns no rows,
// while exec() fails the test.
SqliteDatabase* database() {
  DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  return opened ? opened.value() : nullptr;
}

// The rows of `sql` with its one text parameter `value`, when it has one.
std::vector<Json> rowsOf(const char* sql, const std::optional<QString>& value = std::nullopt) {
  // A failed prepare, bind or read gives an empty vector too, the same as a query that matched
  // nothing.
  std::vector<Json> rows;
  SqliteDatabase* db = database();
  if (db == nullptr) {
    return rows;
  }
  DbResult<SqliteStatement> query = db->prepare(sql);
  if (!query || (value && !query->bind(1, *value))) {
    return rows;
  }
  DbResult<std::vector<Json>> read = JsonRows::read(query.value());
  return read ? std::move(read.value()) : rows;
}

}  // namespace

TillTestbed::TillTestbed() {
  // Longer than any answer of a busy machine's sanitizer build; a test that wants no answer
  // in time holds its request past it.
  api = std::make_unique<ApiService>(ApiService::TimeLimits{kLiveLimit, 2 * kLiveLimit});
  staffToken = owner.backend.createToken(kStaff, SignedInOwner::kShop, QStringLiteral("staff"));
}

void TillTestbed::reset() {
  owner.reset();
  grantStaffPages(owner.backend, owner.token, kStaff, {QStringLiteral("POS")});
  // Of local_meta only the keys with these two prefixes go. GLOB takes the underscore literally,
  // where LIKE would match any character there.
  exec(QStringLiteral("DELETE FROM local_shifts; DELETE FROM local_ledger; DELETE FROM local_staff; "
                      "DELETE FROM local_settings; DELETE FROM local_meta WHERE key GLOB 'terminal_seq:*' OR key "
                      "GLOB 'last_z_seq:*'"));
  // Also puts back the uid, account type and actor name that signInAsStaff() changes.
  SettingsStore& settings = SettingsStore::instance();
  QVERIFY(settings.set(keys::uid, SignedInOwner::kOwner));
  QVERIFY(settings.set(keys::accountType, QStringLiteral("owner")));
  QVERIFY(settings.set(keys::actorName, QStringLiteral("Olive")));
  QVERIFY(settings.set(keys::deviceId, kTerminal));
  QVERIFY(settings.set(keys::previousInstallImported, true));
  // As the start-up registers them.
  ApiService::addWriteHook(QStringLiteral("pos_write_interceptor"), PosWriteInterceptor::writeHook());
  SyncService::addListener(QStringLiteral("pos_write_interceptor"), &PosWriteInterceptor::onSyncEvent);
  // Registers the same id as the deviceId setting above, so the backend knows this terminal.
  QCOMPARE(owner.send("POST", QStringLiteral("/api/device/register"),
                      Json{{"user_id", SignedInOwner::kShop.toStdString()}, {"device_id", kTerminal.toStdString()}})
               .status,
           200);
  control(QStringLiteral("/__test/till/staff"), Json{{"tenant_id", SignedInOwner::kShop.toStdString()},
                                                     {"user_id", kStaff.toStdString()},
                                                     {"policy", {{"max_cash_out_amount", 2000}}}});
}

// Call it after reset(), which would otherwise write the owner's settings over these.
void TillTestbed::signInAsStaff() {
  SettingsStore& settings = SettingsStore::instance();
  QVERIFY(settings.set(keys::uid, kStaff));
  QVERIFY(settings.set(keys::accountType, QStringLiteral("staff")));
  QVERIFY(settings.set(keys::actorName, QStringLiteral("Sam")));
  SessionToken::set(staffToken);
  PosLocalStore store(DatabaseHelper::instance());
  // Repeats the 2000 cash-out limit that reset() gives the backend; change both together, or till
  // and backend hold different policies.
  const Json bootstrap{{"settings", Json::object()},
                       {"staff", {{{"staff_id", kStaff.toStdString()}, {"name", "Sam"}, {"role", "staff"},
                                   {"policy", {{"max_cash_out_amount", 2000}}}}}}};
  QVERIFY(store.cacheBootstrap(SignedInOwner::kShop, bootstrap).ok());
}

PosShiftRepository TillTestbed::repository() { return PosShiftRepository(*api, PosLocalStore(DatabaseHelper::instance())); }

void TillTestbed::control(const QString& path, const Json& body) {
  HttpTestClient client;
  const HttpReply reply =
      client.send("POST", owner.backend.url(path), QByteArray::fromStdString(body.dump()), {});
  QCOMPARE(reply.status, 200);
}

// The fault is taken by value, so adding the path leaves the caller's object alone; a path already
// in it is replaced.
void TillTestbed::inject(const QString& path, Json fault) {
  fault["path"] = path.toStdString();
  owner.backend.inject(fault);
}

std::optional<Json> TillTestbed::shiftRow(const QString& shiftUuid) {
  std::vector<Json> rows = rowsOf("SELECT * FROM local_shifts WHERE shift_uuid = ?", shiftUuid);
  return rows.empty() ? std::nullopt : std::optional(rows.front());
}

// rowid keeps the order fixed for shifts with the same opened_at.
std::vector<Json> TillTestbed::shiftRows() { return rowsOf("SELECT * FROM local_shifts ORDER BY opened_at, rowid"); }

std::vector<Json> TillTestbed::ledgerRows(const QString& kind) {
  return rowsOf("SELECT * FROM local_ledger WHERE kind = ? ORDER BY terminal_seq", kind);
}

// The row with the highest terminal_seq: of 4 and 7 it returns 7. Null JSON when there is none.
Json TillTestbed::ledgerRow(const QString& kind) {
  const std::vector<Json> rows = ledgerRows(kind);
  return rows.empty() ? Json() : rows.back();
}

// Expects a text value; get<std::string>() throws on a JSON number or null.
std::optional<QString> TillTestbed::meta(const QString& key) {
  const std::vector<Json> rows = rowsOf("SELECT value FROM local_meta WHERE key = ?", key);
  return rows.empty() ? std::nullopt : std::optional(QString::fromStdString(rows.front()["value"].get<std::string>()));
}

void TillTestbed::exec(const QString& sql) {
  SqliteDatabase* db = database();
  QVERIFY(db != nullptr);
  const DbStatus done = db->exec(sql.toStdString());
  // error() is read only after a failure, since the message argument may be evaluated even when
  // the check passes.
  QVERIFY2(done.ok(), done.ok() ? "" : qPrintable(done.error().message));
}

std::vector<Json> TillTestbed::outbox() { return OfflineQueue::load(); }
