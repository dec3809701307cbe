#include "services/outbox/offline_queue.h"

#include <algorithm>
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
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/outbox/lower_hex.h"

namespace {

using Json = OfflineQueue::Json;
using json_values::member;

// The folder the earlier builds named after the product, under their company folder.
const QString kPreviousProductFolder = QStringLiteral("Zelvano Zoduza Desktop");

qint64 now() {
  return QDateTime::currentMSecsSinceEpoch();
}

QStringList readList(const SettingsStore& store, const SettingsKey<QStringList>& key) {
  return store.get(key).value_or(QStringList());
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

// The test of whether a stored text holds an entry with that id. A text without a
// backslash has no escapes, so a text id in it stands there letter for letter: texts
// that lack it cannot match and are not decoded, which spares parsing a whole outbox.
auto holdingId(const Json& id) {
  const QString literal = id.is_string() ? QString::fromStdString(id.get<std::string>()) : QString();
  return [id, literal](const QString& text) {
    if (id.is_string() && !text.contains(QLatin1Char('\\')) && !text.contains(literal)) {
      return false;
    }
    const std::optional<Json> entry = decode(text);
    return entry && member(*entry, "id") == id;
  };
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
  SettingsStore& store = SettingsStore::instance();
  QStringList queue = readList(store, keys::outbox);
  if (std::ranges::any_of(queue, holdingId(Json(idempotencyKey.toStdString())))) {
    return true;
  }
  queue.append(entryText({body, endpoint, idempotencyKey, method}, store));
  return store.set(keys::outbox, queue);
}

bool OfflineQueue::enqueueAll(const std::vector<Write>& writes) {
  SettingsStore& store = SettingsStore::instance();
  QStringList queue = readList(store, keys::outbox);
  // Read every queued id once, rather than searching the whole outbox for each write.
  QSet<QString> queued;
  for (const QString& text : queue) {
    if (const std::optional<Json> entry = decode(text)) {
      queued.insert(json_values::scalarText(member(*entry, "id")).value_or(QString()));
    }
  }
  const qsizetype before = queue.size();
  for (const Write& write : writes) {
    if (!queued.contains(write.idempotencyKey)) {
      queued.insert(write.idempotencyKey);
      queue.append(entryText(write, store));
    }
  }
  return queue.size() == before || store.set(keys::outbox, queue);
}

std::vector<Json> OfflineQueue::load() {
  SettingsStore& store = SettingsStore::instance();
  const QStringList queue = readList(store, keys::outbox);
  std::vector<Json> entries;
  entries.reserve(size_t(queue.size()));
  QStringList unreadable;
  bool repaired = false;
  for (const QString& text : queue) {
    std::optional<Json> entry = decode(text);
    if (!entry) {
      unreadable.append(textOf(unreadableLetter(text)));
      continue;
    }
    repaired = repair(*entry) || repaired;
    entries.push_back(std::move(*entry));
  }
  if (!unreadable.isEmpty() || repaired) {
    SettingsChanges changes;
    if (!unreadable.isEmpty()) {
      changes.set(keys::deadLetters, readList(store, keys::deadLetters) + unreadable);
    }
    QStringList texts;
    texts.reserve(queue.size());
    for (const Json& entry : entries) {
      texts.append(textOf(entry));
    }
    changes.set(keys::outbox, texts);
    // A failed write is logged by the store and kept in memory until the next one succeeds.
    store.apply(std::move(changes));
  }
  return entries;
}

bool OfflineQueue::remove(const QString& id) {
  return removeAll({id});
}

bool OfflineQueue::removeAll(const QSet<QString>& ids) {
  if (ids.isEmpty()) {
    return true;
  }
  SettingsStore& store = SettingsStore::instance();
  QStringList queue = readList(store, keys::outbox);
  const auto listed = [&ids](const QString& text) {
    const std::optional<Json> entry = decode(text);
    const Json& id = entry ? member(*entry, "id") : Json();
    return id.is_string() && ids.contains(QString::fromStdString(id.get<std::string>()));
  };
  if (queue.removeIf(listed) == 0) {
    return true;
  }
  return store.set(keys::outbox, queue);
}

bool OfflineQueue::moveToDeadLetter(const Json& entry, const QString& reason, std::optional<int> statusCode) {
  SettingsStore& store = SettingsStore::instance();
  const Json& id = member(entry, "id");
  SettingsChanges changes;
  bool changed = false;

  QStringList deadLetters = readList(store, keys::deadLetters);
  if (std::ranges::none_of(deadLetters, holdingId(id))) {
    Json letter = entry.is_object() ? entry : Json::object();
    letter["statusCode"] = statusCode ? Json(*statusCode) : Json();
    letter["reason"] = reason.toStdString();
    letter["failedAt"] = now();
    deadLetters.append(textOf(letter));
    changes.set(keys::deadLetters, deadLetters);
    changed = true;
  }

  // Removed by the id taken as text, as `remove` does.
  const Json idText = json_values::scalarText(id).value_or(textOf(id)).toStdString();
  QStringList queue = readList(store, keys::outbox);
  if (queue.removeIf(holdingId(idText)) > 0) {
    changes.set(keys::outbox, queue);
    changed = true;
  }
  // One write, so that a crash cannot leave the entry in both lists or in neither.
  return !changed || store.apply(std::move(changes));
}

int OfflineQueue::length() {
  return int(readList(SettingsStore::instance(), keys::outbox).size());
}

int OfflineQueue::deadLetterLength() {
  return int(readList(SettingsStore::instance(), keys::deadLetters).size());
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
  const std::optional<QString> deviceId = store.get(keys::deviceId);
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
  return store.apply(std::move(changes));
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

  QStringList queue = readList(store, keys::outbox);
  QStringList deadLetters = readList(store, keys::deadLetters);
  int taken = 0;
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
    ++taken;
  }

  // Entries and flag in one write: a crash in between would take the entries over twice.
  SettingsChanges changes;
  changes.set(keys::outbox, queue);
  changes.set(keys::deadLetters, deadLetters);
  changes.set(keys::previousInstallImported, true);
  if (!store.apply(std::move(changes))) {
    return 0;
  }
  if (taken > 0) {
    qDebug("Recovered %d queued record(s) from the previous install.", taken);
  }
  return taken;
}
