/*
 * Reads a JSON settings file into memory once, answers typed lookups from that copy, and writes
 * the whole text back after a change. Removing and clearing build a SettingsChanges and hand it to
 * apply(), which updates the object in memory and ends in persist(). There the file is written on
 * the calling thread, and the flusher is then asked to sync it. Lookups and changes go through
 * fileKey(), which adds the prefix; keys() takes it off again.
 */
#include "platform/settings_store.h"

#include <limits>
#include <string>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include "platform/app_folders.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kPrefix = SettingsStore::kKeyPrefix;

std::string fileKey(const QString& key) {
  return kPrefix + key.toStdString();
}

// Keeps an unreadable file for inspection by hand instead of overwriting it with the
// next write.
void setAside(const QString& path) {
  // QFile::rename() does not replace an existing file, so a clash of two stamps takes the failure
  // branch below rather than losing the older copy.
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
  const QString aside = path + QStringLiteral(".corrupt-") + stamp;
  if (QFile::rename(path, aside)) {
    qWarning("⚠️ Settings file was not a JSON object; moved it to %s and started empty",
             qUtf8Printable(QFileInfo(aside).fileName()));
  } else {
    qWarning("⚠️ Settings file was not a JSON object and could not be moved aside; started empty");
  }
}

Json readObject(const QString& path) {
  QFile file(path);
  if (!file.exists()) {
    return Json::object();
  }
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) {
    bytes = file.readAll();
  }
  // Exceptions are switched off, so malformed or empty text yields a discarded value. That is not
  // an object either, and takes the same path as valid JSON of another shape, such as [1].
  Json parsed = Json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
  if (parsed.is_object()) {
    return parsed;
  }
  setAside(path);
  return Json::object();
}

}  // namespace

SettingsStore& SettingsStore::instance() {
  static SettingsStore store(QDir(AppFolders::appSupport()).filePath(QString::fromLatin1(kFileName)));
  return store;
}

// Members are built in the order the class declares them, so writer_ exists before the flusher
// whose callback uses it.
SettingsStore::SettingsStore(const QString& filePath)
    : writer_(filePath),
      values_(readObject(filePath)),
      flusher_([this] { writer_.sync(); }) {}

std::optional<QString> SettingsStore::getString(const QString& key) const {
  const Json* value = values_.find(fileKey(key));
  if (value == nullptr || !value->is_string()) {
    return std::nullopt;
  }
  return QString::fromStdString(value->get_ref<const std::string&>());
}

std::optional<bool> SettingsStore::getBool(const QString& key) const {
  const Json* value = values_.find(fileKey(key));
  if (value == nullptr || !value->is_boolean()) {
    return std::nullopt;
  }
  return value->get<bool>();
}

// Only numbers stored as integers qualify: 3.0 answers nothing. The signedness test comes before
// the comparison, because a negative number read as quint64 would look huge. 9223372036854775808,
// one above the qint64 maximum, answers nothing.
std::optional<qint64> SettingsStore::getInt(const QString& key) const {
  const Json* value = values_.find(fileKey(key));
  if (value == nullptr || !value->is_number_integer()) {
    return std::nullopt;
  }
  // A hand-edited file may hold an unsigned number no qint64 can carry.
  if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
    return std::nullopt;
  }
  return value->get<qint64>();
}

std::optional<double> SettingsStore::getDouble(const QString& key) const {
  const Json* value = values_.find(fileKey(key));
  if (value == nullptr || !value->is_number()) {
    return std::nullopt;
  }
  return value->get<double>();
}

std::optional<QStringList> SettingsStore::getStringList(const QString& key) const {
  const Json* value = values_.find(fileKey(key));
  if (value == nullptr || !value->is_array()) {
    return std::nullopt;
  }
  QStringList list;
  list.reserve(qsizetype(value->size()));
  for (const Json& item : *value) {
    // One item of another type rejects the whole list; an empty array is still a valid, empty
    // list.
    if (!item.is_string()) {
      return std::nullopt;
    }
    list.append(QString::fromStdString(item.get_ref<const std::string&>()));
  }
  return list;
}

bool SettingsStore::containsName(const QString& name) const {
  return values_.find(fileKey(name)) != nullptr;
}

QStringList SettingsStore::keys() const {
  QStringList keys;
  for (std::string_view key : values_.keys()) {
    // Names in the file without the prefix are skipped, as no lookup could reach them.
    // "flutter.volume" is reported as "volume".
    if (key.starts_with(kPrefix)) {
      key.remove_prefix(kPrefix.size());
      keys.append(QString::fromUtf8(key.data(), qsizetype(key.size())));
    }
  }
  return keys;
}

bool SettingsStore::removeName(const QString& name) {
  // An absent name is already removed: success, without a write.
  if (!containsName(name)) {
    return true;
  }
  SettingsChanges changes;
  changes.removeName(name);
  return apply(std::move(changes));
}

bool SettingsStore::clear() {
  SettingsChanges changes;
  changes.clearAll();
  return apply(std::move(changes));
}

bool SettingsStore::apply(SettingsChanges changes) {
  // Tested before values_ is touched, so a refused batch leaves both memory and file as they were.
  if (changes.refused_) {
    return false;
  }
  // Clearing comes first, so that values set in the same batch survive it.
  if (changes.clearsAll_) {
    values_.clear();
  }
  for (SettingsChanges::Change& change : changes.changes_) {
    if (change.value) {
      values_.set(fileKey(change.key), std::move(*change.value));
    } else {
      values_.erase(fileKey(change.key));
    }
  }
  return persist();
}

bool SettingsStore::persist() {
  if (!writer_.write(values_.text())) {
    return false;
  }
  flusher_.request();
  return true;
}
