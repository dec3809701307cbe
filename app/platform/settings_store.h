#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "platform/atomic_file_writer.h"

// The application's key-value settings: one JSON object kept in memory, read once when
// the store opens and written back whole on every change. Keys carry a prefix in the
// file only; callers never see it. UI thread only.
//
// A write that cannot be persisted answers false but stays in memory, so that the
// next write that succeeds persists it too.
class SettingsStore {
 public:
  // The file name and key prefix an earlier build's settings file shares with ours.
  static constexpr const char* kFileName = "shared_preferences.json";
  static constexpr const char* kKeyPrefix = "flutter.";

  // The store of the file in the application-support folder, opened on first use.
  static SettingsStore& instance();

  explicit SettingsStore(const QString& filePath);
  ~SettingsStore();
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

 private:
  const nlohmann::ordered_json* find(const QString& key) const;
  bool put(const QString& key, nlohmann::ordered_json value);
  bool persist() const;

  AtomicFileWriter writer_;
  std::unique_ptr<nlohmann::ordered_json> values_;
};
