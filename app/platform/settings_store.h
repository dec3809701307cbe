#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/atomic_file_writer.h"
#include "platform/coalescing_worker.h"
#include "platform/serialized_json_object.h"
#include "platform/settings_changes.h"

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

  // Each answers nullopt when the key is absent or holds another type; an integer can
  // be read as a double.
  std::optional<QString> getString(const QString& key) const;
  std::optional<bool> getBool(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  bool containsKey(const QString& key) const;
  QStringList keys() const;

  // Each answers whether the change reached the file.
  bool setString(const QString& key, const QString& value);
  bool setBool(const QString& key, bool value);
  bool setInt(const QString& key, qint64 value);
  // NaN and infinity have no JSON form and are refused.
  bool setDouble(const QString& key, double value);
  bool setStringList(const QString& key, const QStringList& value);
  bool remove(const QString& key);
  bool clear();
  // Several changes in one write; refused as a whole when one of them is.
  bool apply(SettingsChanges changes);

 private:
  bool persist();

  AtomicFileWriter writer_;
  SerializedJsonObject values_;
  // Last, so that its final flush is over before the members above go.
  CoalescingWorker flusher_;
};
