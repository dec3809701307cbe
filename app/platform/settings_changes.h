#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include "platform/settings_key.h"

// Changes that SettingsStore::apply writes to the file together, in one write: a crash
// keeps all of them or none. They take effect in the order they were made.
class SettingsChanges {
 public:
  // Removes every key, those other programs wrote without our prefix included; the
  // changes made after it name all that stays.
  void clearAll();
  // NaN and infinity have no JSON form: one of them makes the store refuse all changes.
  template <class T>
  void set(const SettingsKey<T>& key, const std::type_identity_t<T>& value) {
    setValue(key.name(), value);
  }
  template <class T>
  void remove(const SettingsKey<T>& key) {
    removeName(key.name());
  }

 private:
  friend class SettingsStore;

  void setValue(const QString& name, const QString& value);
  void setValue(const QString& name, bool value);
  void setValue(const QString& name, qint64 value);
  void setValue(const QString& name, double value);
  void setValue(const QString& name, const QStringList& value);
  void removeName(const QString& name);

  struct Change {
    QString key;
    // Nothing removes the key.
    std::optional<nlohmann::ordered_json> value;
  };

  bool clearsAll_ = false;
  bool refused_ = false;
  std::vector<Change> changes_;
};
