#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/atomic_file_writer.h"
#include "platform/coalescing_worker.h"
#include "platform/serialized_json_object.h"
#include "platform/settings_changes.h"
#include "platform/settings_key.h"

// The application's key-value settings: one JSON object kept in memory, read once when
// the store opens and written back whole on every change, where only the changed value
// is serialised again. Keys carry a prefix in the file only; callers never see it. UI
// thread only.
//
// A change answers true once the operating system holds the new file: from then on the
// change outlives a crash of the process. The wait for the disk, which makes it outlive
// a power cut too, happens on a thread of the store's own and is over before the store
// is destroyed. A write that cannot be persisted answers false but stays in memory, so
// that the next write that succeeds persists it too.
class SettingsStore {
 public:
  // The file name and key prefix an earlier build's settings file shares with ours.
  static constexpr const char* kFileName = "shared_preferences.json";
  static constexpr const char* kKeyPrefix = "flutter.";

  // The store of the file in the application-support folder, opened on first use.
  static SettingsStore& instance();

  explicit SettingsStore(const QString& filePath);
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Nothing when the key is absent or holds another type; an integer can be read as a
  // double.
  template <class T>
  std::optional<T> get(const SettingsKey<T>& key) const;
  template <class T>
  bool contains(const SettingsKey<T>& key) const {
    return containsName(key.name());
  }
  // The names of every key the store holds.
  QStringList keys() const;

  // Each answers whether the change reached the file.
  template <class T>
  bool set(const SettingsKey<T>& key, const std::type_identity_t<T>& value) {
    SettingsChanges changes;
    changes.set(key, value);
    return apply(std::move(changes));
  }
  template <class T>
  bool remove(const SettingsKey<T>& key) {
    return removeName(key.name());
  }
  bool clear();
  // Several changes in one write; refused as a whole when one of them is.
  bool apply(SettingsChanges changes);

 private:
  std::optional<QString> getString(const QString& name) const;
  std::optional<bool> getBool(const QString& name) const;
  std::optional<qint64> getInt(const QString& name) const;
  std::optional<double> getDouble(const QString& name) const;
  std::optional<QStringList> getStringList(const QString& name) const;
  bool containsName(const QString& name) const;
  bool removeName(const QString& name);
  bool persist();

  AtomicFileWriter writer_;
  SerializedJsonObject values_;
  // Last, so that its final flush is over before the members above go.
  CoalescingWorker flusher_;
};

template <class T>
std::optional<T> SettingsStore::get(const SettingsKey<T>& key) const {
  if constexpr (std::is_same_v<T, QString>) {
    return getString(key.name());
  } else if constexpr (std::is_same_v<T, bool>) {
    return getBool(key.name());
  } else if constexpr (std::is_same_v<T, qint64>) {
    return getInt(key.name());
  } else if constexpr (std::is_same_v<T, double>) {
    return getDouble(key.name());
  } else {
    static_assert(std::is_same_v<T, QStringList>, "the settings store holds texts, flags, numbers and text lists");
    return getStringList(key.name());
  }
}
