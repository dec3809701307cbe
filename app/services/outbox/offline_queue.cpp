#include "services/outbox/offline_queue.h"

#include <array>
#include <string>
#include <utility>

#include <QByteArrayView>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QtDebug>

#include "core/app_config.h"
#include "core/json_values.h"
#include "db/database_helper.h"
#include "db/json_list_table.h"
#include "db/response_cache_table.h"
#include "db/sqlite_database.h"
#include "db/sqlite_transaction.h"
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/outbox/lower_hex.h"
#include "services/outbox/settings_to_database_move.h"

namespace {

using Json = OfflineQueue::Json;
using json_values::member;

// The folder the earlier builds named after the product, under their company folder.
const QString kPreviousProductFolder = QStringLiteral("Zelvano Zoduza Desktop");
// The `local_meta` key saying the earlier build's outbox is in the rows: with the rows in
// one transaction, so that a crash before the settings flag is written takes none twice.
const QString kPreviousInstallImportedMeta = QStringLiteral("previous_install_imported");

qint64 now() {
  return QDateTime::currentMSecsSinceEpoch();
}

QStringList readList(const SettingsStore& store, const SettingsKey<QStringList>& key) {
  return store.get(key).value_or(QStringList());
}

const JsonListTable kOutbox = JsonListTable::outbox();
const JsonListTable kDeadLetters = JsonListTable::deadLetters();

// Whether a step on the database went through; logs why when it did not.
template <class T>
bool succeeded(const DbResult<T>& outcome, const char* step) {
  if (!outcome) {
    qWarning("⚠️ The outbox could not %s: %s", step, qUtf8Printable(outcome.error().message));
  }
  return bool(outcome);
}

// A writing transaction on the outbox's database, or nothing after logging why.
std::optional<SqliteTransaction> beginChange(const char* step) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  if (!succeeded(opened, step)) {
    return std::nullopt;
  }
  DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*opened.value());
  if (!succeeded(transaction, step)) {
    return std::nullopt;
  }
  return std::move(transaction.value());
}

// The number of rows of a list; 0 after logging why when it cannot be read.
// The table's rows in their order; none when the database cannot be read, which is logged.
std::vector<JsonListTable::Row> rowsOf(const JsonListTable& table, const char* step) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  DbResult<std::vector<JsonListTable::Row>> rows =
      opened ? table.rows(*opened.value()) : DbResult<std::vector<JsonListTable::Row>>(opened.error());
  return succeeded(rows, step) ? std::move(rows.value()) : std::vector<JsonListTable::Row>();
}

int rowCount(const JsonListTable& table) {
  const DbResult<SqliteDatabase*> opened = SettingsToDatabaseMove::database();
  const DbResult<qint64> count = opened ? table.count(*opened.value()) : DbResult<qint64>(opened.error());
  return succeeded(count, "count its entries") ? int(count.value()) : 0;
}

QString textOf(const Json& value) {
  return QString::fromStdString(json_values::text(value));
}

// The object a stored text holds; nothing when the text is not JSON or not an object.
std::optional<Json> decode(const std::string& text) {
  Json value = Json::parse(text, nullptr, false);
  if (!value.is_object()) {
    return std::nullopt;
  }
  return value;
}

std::optional<Json> decode(const QString& text) {
  return decode(text.toStdString());
}

// The dead letter of an outbox text that holds no entry.
Json unreadableLetter(const QString& text) {
  return {{"raw", text.toStdString()}, {"reason", "Unreadable queue entry"}, {"failedAt", now()}};
}

// The shop a body names in "user_id"; null when it names none, "null" included.
Json tenantFromBody(const Json& body) {
  const QString shop = json_values::scalarText(member(body, "user_id")).value_or(QString());
  if (shop.isEmpty() || shop == QLatin1String("null")) {
    return nullptr;
  }
  return shop.toStdString();
}

bool lacks(const Json& entry, const char* name) {
  return member(entry, name).is_null();
}

// Gives an entry without id or key one new key for whichever is missing; answers
// whether it changed the entry.
bool repair(Json& entry) {
  const bool lacksId = lacks(entry, "id");
  const bool lacksKey = lacks(entry, "idempotencyKey");
  if (!lacksId && !lacksKey) {
    return false;
  }
  const std::string key = OfflineQueue::newIdempotencyKey().toStdString();
  if (lacksId) {
    entry["id"] = key;
  }
  if (lacksKey) {
    entry["idempotencyKey"] = key;
  }
  if (lacks(entry, "tenantId")) {
    entry["tenantId"] = tenantFromBody(member(entry, "body"));
  }
  return true;
}

// The stored text of one outbox entry; its shop is the one its body names, else the
// session's.
QString entryText(const OfflineQueue::Write& write, const SettingsStore& store) {
  Json tenant = tenantFromBody(write.body);
  if (tenant.is_null()) {
    if (const std::optional<QString> session = OfflineQueue::currentTenantId(store)) {
      tenant = session->toStdString();
    }
  }
  const Json id = write.idempotencyKey.toStdString();
  const Json entry = {{"id", id},
                      {"idempotencyKey", id},
                      {"endpoint", write.endpoint.toStdString()},
                      {"method", write.method.toStdString()},
                      {"body", write.body},
                      {"tenantId", std::move(tenant)},
                      {"timestamp", now()}};
  return textOf(entry);
}

std::function<void()>& keptListener() {
  static std::function<void()> listener;
  return listener;
}

QString previousInstallFile() {
  const QString appData = qEnvironmentVariable("APPDATA");
  if (appData.isEmpty()) {
    return {};
  }
  return QDir(appData).filePath(AppConfig::previousCompanyFolder() + QLatin1Char('/') + kPreviousProductFolder +
                                QLatin1Char('/') + QString::fromLatin1(SettingsStore::kFileName));
}

// The outbox list an earlier build left; nothing, with the reason, when its file exists
// but cannot be read.
std::optional<Json> readPreviousQueue(const QString& path, QString& error) {
  if (path.isEmpty() || !QFile::exists(path)) {
    return Json::array();
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    error = file.errorString();
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  const Json settings = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
  if (settings.is_discarded()) {
    // Never the parser's own message: it may quote the file, tokens included.
    error = QStringLiteral("not valid JSON");
    return std::nullopt;
  }
  const Json& queue = member(settings, (SettingsStore::kKeyPrefix + keys::outbox.name().toStdString()).c_str());
  return queue.is_array() ? queue : Json::array();
}

}  // namespace

QString OfflineQueue::newIdempotencyKey() {
  std::array<quint32, 4> words{};
  QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
  return lowerHex(QByteArrayView(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof words)));
}

bool OfflineQueue::enqueue(const Json& body, const QString& endpoint, const QString& idempotencyKey,
                           const QString& method) {
  return enqueueAll({{body, endpoint, idempotencyKey, method}});
}

bool OfflineQueue::enqueueAll(const std::vector<Write>& writes) {
  constexpr const char* step = "keep a write";
  std::optional<SqliteTransaction> transaction = beginChange(step);
  if (!transaction) {
    return false;
  }
  const SettingsStore& store = SettingsStore::instance();
  QSet<QString> taken;
  QStringList texts;
  for (const Write& write : writes) {
    if (taken.contains(write.idempotencyKey)) {
      continue;
    }
    taken.insert(write.idempotencyKey);
    const DbResult<bool> queued = kOutbox.holds(*transaction, Json(write.idempotencyKey.toStdString()));
    if (!succeeded(queued, step)) {
      return false;
    }
    if (!queued.value()) {
      texts.append(entryText(write, store));
    }
  }
  if (texts.isEmpty()) {
    return true;
  }
  if (!succeeded(kOutbox.append(*transaction, texts), step) || !succeeded(transaction->commit(), step)) {
    return false;
  }
  if (keptListener()) {
    keptListener()();
  }
  return true;
}

void OfflineQueue::tellWhenKept(std::function<void()> listener) { keptListener() = std::move(listener); }

std::vector<Json> OfflineQueue::load() {
  const std::vector<JsonListTable::Row> rows = rowsOf(kOutbox, "read its entries");
  std::vector<Json> entries;
  entries.reserve(rows.size());
  QStringList unreadable;
  std::vector<qint64> unreadableRows;
  std::vector<JsonListTable::Row> repaired;
  for (const JsonListTable::Row& row : rows) {
    std::optional<Json> entry = decode(row.text);
    if (!entry) {
      unreadable.append(textOf(unreadableLetter(row.text)));
      unreadableRows.push_back(row.seq);
      continue;
    }
    if (repair(*entry)) {
      repaired.push_back({row.seq, textOf(*entry)});
    }
    entries.push_back(std::move(*entry));
  }
  if (unreadable.isEmpty() && repaired.empty()) {
    return entries;
  }
  // The letters, the removals and the repairs in one transaction, so that a crash can
  // leave no entry in both lists or in neither. A failure is logged, and the next load
  // tries again.
  constexpr const char* repairStep = "set its unreadable or keyless entries right";
  std::optional<SqliteTransaction> transaction = beginChange(repairStep);
  if (!transaction || !succeeded(kDeadLetters.append(*transaction, unreadable), repairStep)) {
    return entries;
  }
  for (const qint64 seq : unreadableRows) {
    if (!succeeded(kOutbox.removeRow(*transaction, seq), repairStep)) {
      return entries;
    }
  }
  for (const JsonListTable::Row& row : repaired) {
    if (!succeeded(kOutbox.replace(*transaction, row.seq, row.text), repairStep)) {
      return entries;
    }
  }
  succeeded(transaction->commit(), repairStep);
  return entries;
}

bool OfflineQueue::remove(const QString& id) {
  return removeAll({id});
}

bool OfflineQueue::removeAll(const QSet<QString>& ids) {
  if (ids.isEmpty()) {
    return true;
  }
  constexpr const char* step = "remove entries";
  std::optional<SqliteTransaction> transaction = beginChange(step);
  if (!transaction) {
    return false;
  }
  for (const QString& id : ids) {
    if (!succeeded(kOutbox.removeId(*transaction, Json(id.toStdString())), step)) {
      return false;
    }
  }
  return succeeded(transaction->commit(), step);
}

bool OfflineQueue::moveToDeadLetter(const Json& entry, const QString& reason, std::optional<int> statusCode) {
  constexpr const char* step = "move an entry to the dead letters";
  // The letter and the removal in one transaction, so that a crash cannot leave the
  // entry in both lists or in neither.
  std::optional<SqliteTransaction> transaction = beginChange(step);
  if (!transaction) {
    return false;
  }
  const Json& id = member(entry, "id");
  const DbResult<bool> lettered = kDeadLetters.holds(*transaction, id);
  if (!succeeded(lettered, step)) {
    return false;
  }
  if (!lettered.value()) {
    Json letter = entry.is_object() ? entry : Json::object();
    letter["statusCode"] = statusCode ? Json(*statusCode) : Json();
    letter["reason"] = reason.toStdString();
    letter["failedAt"] = now();
    if (!succeeded(kDeadLetters.append(*transaction, {textOf(letter)}), step)) {
      return false;
    }
  }
  // Removed by the id taken as text, as `remove` does.
  const Json idText = json_values::scalarText(id).value_or(textOf(id)).toStdString();
  return succeeded(kOutbox.removeId(*transaction, idText), step) && succeeded(transaction->commit(), step);
}

std::vector<Json> OfflineQueue::deadLetters() {
  const std::vector<JsonListTable::Row> rows = rowsOf(kDeadLetters, "read its dead letters");
  std::vector<Json> letters;
  letters.reserve(rows.size());
  for (const JsonListTable::Row& row : rows) {
    letters.push_back(decode(row.text).value_or(Json{{"raw", row.text.toStdString()}}));
  }
  return letters;
}

int OfflineQueue::length() {
  return rowCount(kOutbox);
}

int OfflineQueue::deadLetterLength() {
  return rowCount(kDeadLetters);
}

std::optional<QString> OfflineQueue::currentTenantId(const SettingsStore& store) {
  for (const SettingsKey<QString>* key : {&keys::ownerId, &keys::branchId, &keys::shopId, &keys::uid}) {
    if (std::optional<QString> shop = store.get(*key)) {
      return shop;
    }
  }
  return std::nullopt;
}

bool OfflineQueue::clearSessionKeepingQueue(SettingsStore& store) {
  constexpr const char* step = "clear the cached answers at logout";
  // The outbox and the dead letters are rows, which the wipe leaves alone; the cached
  // answers are the shop's data and go with the session. They go first: a crash before
  // the settings are wiped then leaves a session without cache, never a cache without
  // session.
  bool cacheCleared = false;
  const DbResult<SqliteDatabase*> opened = DatabaseHelper::instance().database();
  if (succeeded(opened, step) && succeeded(SettingsToDatabaseMove::run(store, *opened.value()), step)) {
    DbResult<SqliteTransaction> transaction = SqliteTransaction::begin(*opened.value());
    cacheCleared = succeeded(transaction, step) && succeeded(ResponseCacheTable::clear(transaction.value()), step) &&
                   succeeded(transaction->commit(), step);
  }

  const std::optional<QString> deviceId = store.get(keys::deviceId);
  // Lists the database could not take yet stay in the settings, for a later move.
  const QStringList queue = readList(store, keys::outbox);
  const QStringList deadLetters = readList(store, keys::deadLetters);
  const bool imported = store.get(keys::previousInstallImported).value_or(false);

  // The wipe and the write-back are one write: a crash between them would lose the outbox.
  SettingsChanges changes;
  changes.clearAll();
  if (deviceId && !deviceId->isEmpty()) {
    changes.set(keys::deviceId, *deviceId);
  }
  if (!queue.isEmpty()) {
    changes.set(keys::outbox, queue);
  }
  if (!deadLetters.isEmpty()) {
    changes.set(keys::deadLetters, deadLetters);
  }
  if (imported) {
    changes.set(keys::previousInstallImported, true);
  }
  return store.apply(std::move(changes)) && cacheCleared;
}

int OfflineQueue::importFromPreviousInstallOnce() {
  SettingsStore& store = SettingsStore::instance();
  if (store.get(keys::previousInstallImported).value_or(false)) {
    return 0;
  }
  QString error;
  const std::optional<Json> previous = readPreviousQueue(previousInstallFile(), error);
  if (!previous) {
    qWarning("Previous-install queue could not be read: %s", qUtf8Printable(error));
    return 0;
  }

  QStringList queue;
  QStringList deadLetters;
  for (const Json& text : *previous) {
    std::optional<Json> entry = text.is_string() ? decode(text.get_ref<const std::string&>()) : std::nullopt;
    if (!entry) {
      continue;
    }
    const std::string key = newIdempotencyKey().toStdString();
    const Json shop = tenantFromBody(member(*entry, "body"));
    (*entry)["id"] = key;
    (*entry)["idempotencyKey"] = key;
    (*entry)["tenantId"] = shop;
    (*entry)["recoveredFromPreviousInstall"] = true;
    if (shop.is_null()) {
      (*entry)["reason"] = "Recovered without a shop id";
      deadLetters.append(textOf(*entry));
    } else {
      queue.append(textOf(*entry));
    }
  }

  constexpr const char* step = "take over the previous install's outbox";
  std::optional<SqliteTransaction> transaction = beginChange(step);
  if (!transaction) {
    return 0;
  }
  const DbResult<std::optional<QString>> done = DatabaseHelper::getMeta(kPreviousInstallImportedMeta, *transaction);
  if (!succeeded(done, step)) {
    return 0;
  }
  // Taken over already by a run that ended before it could write the flag.
  const int taken = done.value() ? 0 : int(queue.size() + deadLetters.size());
  if (taken > 0 && !(succeeded(kOutbox.append(*transaction, queue), step) &&
                     succeeded(kDeadLetters.append(*transaction, deadLetters), step))) {
    return 0;
  }
  if (!succeeded(DatabaseHelper::setMeta(kPreviousInstallImportedMeta, QStringLiteral("1"), *transaction), step) ||
      !succeeded(transaction->commit(), step)) {
    return 0;
  }
  // A failed write is logged by the store; the row above keeps the entries from coming twice.
  store.set(keys::previousInstallImported, true);
  if (taken > 0) {
    qDebug("Recovered %d queued record(s) from the previous install.", taken);
  }
  return taken;
}
