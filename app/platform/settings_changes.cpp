/*
 * Collects changes in call order as pairs of key and JSON value, where an empty value stands for a
 * removal; nothing is written here.
 */
#include "platform/settings_changes.h"

#include <cmath>

using Json = nlohmann::ordered_json;

void SettingsChanges::clearAll() {
  clearsAll_ = true;
  // Whatever was queued earlier would be wiped by the clearing anyway.
  changes_.clear();
}

void SettingsChanges::setValue(const QString& key, const QString& value) {
  changes_.push_back({key, Json(value.toStdString())});
}

void SettingsChanges::setValue(const QString& key, bool value) {
  changes_.push_back({key, Json(value)});
}

void SettingsChanges::setValue(const QString& key, qint64 value) {
  changes_.push_back({key, Json(value)});
}

void SettingsChanges::setValue(const QString& key, double value) {
  // The flag is never reset here, not even by clearAll, so one such number marks the whole batch.
  if (!std::isfinite(value)) {
    refused_ = true;
    return;
  }
  changes_.push_back({key, Json(value)});
}

void SettingsChanges::setValue(const QString& key, const QStringList& value) {
  Json list = Json::array();
  for (const QString& item : value) {
    list.push_back(item.toStdString());
  }
  changes_.push_back({key, std::move(list)});
}

void SettingsChanges::removeName(const QString& key) {
  changes_.push_back({key, std::nullopt});
}
