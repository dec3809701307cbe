#pragma once

#include <QString>

#include "platform/settings_store.h"
#include "shop_fixture.h"

// The settings store's text under `key` as tests compare it: "<absent>" when none is stored.
inline QString stored(const char* key) {
  return ShopFixture::stored(QString::fromLatin1(key)).value_or(QStringLiteral("<absent>"));
}

inline void store(const char* key, const QString& value) {
  SettingsStore::instance().set(SettingsKey<QString>(QString::fromLatin1(key)), value);
}

// The demo staff member's sign-in.
inline const QString kDemoStaffEmail = QString::fromLatin1(ShopFixture::kStaffEmail);
inline const QString kDemoStaffPassword = QString::fromLatin1(ShopFixture::kStaffPassword);
