#pragma once

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include "services/settings/tax_settings.h"

class SettingsChanges;
class SettingsStore;

// The shop's profile as the My Shop page edits it: its rules, where its values come
// from, and what a save writes to the owner's user record and to the settings store.
// Rules test the text as typed; what is written is trimmed.
class ShopProfile {
 public:
  using Json = nlohmann::ordered_json;

  enum class Field { ShopName, ContactNumber, Email, Address, Currency, CountryCode };

  struct Values {
    QString shopName;
    QString contactNumber;
    QString email;
    QString address;
    QString currency;
    QString countryCode;

    QString& operator[](Field field);
    const QString& operator[](Field field) const;
  };

  static constexpr int kMaxCodeLength = 5;
  static constexpr Field kFields[] = {Field::ShopName, Field::ContactNumber, Field::Email,
                                      Field::Address,  Field::Currency,      Field::CountryCode};

  // The message for `text` in `field`; empty when the text passes.
  static QString check(Field field, const QString& text);
  // The message of every field that fails.
  static QMap<Field, QString> errors(const Values& values);

  // The values of the owner's Firestore document, each falling back to the settings
  // store; a key that is absent or null passes to the next source, an empty text counts.
  static Values load(const Json& document, const SettingsStore& store);

  // The user record a save sends: the profile, with the contact number and the other
  // twins under each of their names, and the tax settings in force (flags as 1 and 0).
  static Json record(const Values& values, const QString& ownerId, const TaxSettings::Values& tax);
  // The shop identity keys a save writes to the settings store.
  static SettingsChanges storeChanges(const Values& values);
};
