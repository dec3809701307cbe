#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// Changes that SettingsStore::apply writes to the file together, in one write: a crash
// keeps all of them or none. They take effect in the order they were made.
class SettingsChanges {
 public:
  // Removes every key, those other programs wrote without our prefix included; the
  // changes made after it name all that stays.
  void clearAll();
  void setString(const QString& key, const QString& value);
  void setBool(const QString& key, bool value);
  void setInt(const QString& key, qint64 value);
  // NaN and infinity have no JSON form: one of them makes the store refuse all changes.
  void setDouble(const QString& key, double value);
  void setStringList(const QString& key, const QStringList& value);
  void remove(const QString& key);

 private:
  friend class SettingsStore;

  struct Change {
    QString key;
    // Nothing removes the key.
    std::optional<nlohmann::ordered_json> value;
  };

  bool clearsAll_ = false;
  bool refused_ = false;
  std::vector<Change> changes_;
};
