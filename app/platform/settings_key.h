#pragma once

#include <utility>

#include <QString>

// A key of the settings store together with the type of the value it holds. The store
// is read and written only through these, so that a key's text and type are written
// down once (settings_keys.h) and a reader can never take a text for a flag.
template <class T>
class SettingsKey {
 public:
  using Value = T;

  explicit SettingsKey(QString name) : name_(std::move(name)) {}

  const QString& name() const { return name_; }

 private:
  QString name_;
};

// Keys that share a fixed beginning and end in a variable part, such as one per URL.
template <class T>
class SettingsKeyFamily {
 public:
  explicit SettingsKeyFamily(QString prefix) : prefix_(std::move(prefix)) {}

  SettingsKey<T> operator()(const QString& suffix) const { return SettingsKey<T>(prefix_ + suffix); }
  const QString& prefix() const { return prefix_; }

 private:
  QString prefix_;
};
