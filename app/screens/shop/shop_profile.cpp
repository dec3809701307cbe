/*
 * Carries the profile between its stored forms and the six fields a user edits. load fills the
 * fields from the Firestore document and the settings store, errors runs check over them, and
 * record and storeChanges turn them into what a save writes. Several values live under more than
 * one name: reading takes the first name that holds a value, writing sets the names together so
 * that they agree. Nothing here does the writing itself; the caller sends the record and applies
 * the changes.
 */
#include "screens/shop/shop_profile.h"

#include "l10n/localizer.h"
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

using Json = ShopProfile::Json;

// An empty optional tells firstOf to try the next source. It stands for a document that is not an
// object, a missing key and a null value alike.
std::optional<QString> documentText(const Json& document, const char* key) {
  if (!document.is_object()) {
    return std::nullopt;
  }
  const auto it = document.find(key);
  if (it == document.end() || it->is_null()) {
    return std::nullopt;
  }
  // A value that is not a string is taken as its JSON text, so a contact number stored as the
  // number 12345 loads as "12345" instead of failing.
  return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// The first source that holds a value: the document's keys, then the store's.
QString firstOf(const Json& document, std::initializer_list<const char*> documentKeys, const SettingsStore& store,
                std::initializer_list<const SettingsKey<QString>*> storeKeys) {
  // With shopName null and shop_name "A" the result is "A". With shopName "" it is the empty text,
  // and neither shop_name nor the store is asked.
  for (const char* key : documentKeys) {
    if (auto value = documentText(document, key)) {
      return *value;
    }
  }
  for (const SettingsKey<QString>* key : storeKeys) {
    if (auto value = store.get(*key)) {
      return *value;
    }
  }
  return {};
}

// The JSON library expects strings in UTF-8, which toStdString gives. Trimming here covers the
// profile texts that go into the record.
std::string utf8(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

QString& ShopProfile::Values::operator[](Field field) {
  // Reuses the switch of the const overload. Casting the const away is allowed because this
  // overload is only called on an object that is not const.
  return const_cast<QString&>(static_cast<const Values&>(*this)[field]);
}

const QString& ShopProfile::Values::operator[](Field field) const {
  switch (field) {
    case Field::ShopName: return shopName;
    case Field::ContactNumber: return contactNumber;
    case Field::Email: return email;
    case Field::Address: return address;
    case Field::Currency: return currency;
    case Field::CountryCode: return countryCode;
  }
  // Satisfies the return type for a value outside the enum. A new field needs its own case above,
  // or it would read and overwrite the shop name, and an entry in kFields, or errors would not
  // check it.
  return shopName;
}

QString ShopProfile::check(Field field, const QString& text) {
  // Comes first, so an empty text is reported as required in whichever field it is, and the later
  // rules see only non-empty text.
  if (text.isEmpty()) {
    return l10n::text("required");
  }
  if (field == Field::Email && !text.contains(QLatin1Char('@'))) {
    return l10n::text("invalid_email");
  }
  // Five characters pass and six fail. The country code has the same limit but its own message.
  if (field == Field::Currency && text.size() > kMaxCodeLength) {
    return l10n::text("max_5_chars");
  }
  if (field == Field::CountryCode && text.size() > kMaxCodeLength) {
    return l10n::text("too_long");
  }
  return {};
}

// A field without an entry has passed, so an empty map means that the values may be saved. The map
// iterates in the order of the enum, not in the order of insertion.
QMap<ShopProfile::Field, QString> ShopProfile::errors(const Values& values) {
  QMap<Field, QString> found;
  for (Field field : kFields) {
    if (QString message = check(field, values[field]); !message.isEmpty()) {
      found.insert(field, message);
    }
  }
  return found;
}

ShopProfile::Values ShopProfile::load(const Json& document, const SettingsStore& store) {
  Values values;
  // Order matters in both lists: the document's names are tried from left to right, and the
  // store's keys only when none of them holds a value.
  values.shopName = firstOf(document, {"shopName", "shop_name"}, store, {&keys::shopName, &keys::shopNameTwin});
  values.email = firstOf(document, {"email"}, store, {&keys::shopEmail});
  values.contactNumber =
      firstOf(document, {"shopContactNumber", "shop_contact_number", "shop_contact"}, store,
              {&keys::shopContactNumber, &keys::shopContactNumberTwin, &keys::shopContact});
  values.address =
      firstOf(document, {"shopAddress", "shop_address"}, store, {&keys::shopAddress, &keys::shopAddressTwin});
  values.currency = firstOf(document, {"currency"}, store, {&keys::currency});
  values.countryCode = firstOf(document, {"countryCode"}, store, {&keys::countryCode});
  return values;
}

Json ShopProfile::record(const Values& values, const QString& ownerId, const TaxSettings::Values& tax) {
  const std::string contact = utf8(values.contactNumber);
  // The pairs become one JSON object, and ordered_json keeps them in this order. Paired names get
  // the same value, so a reader of either finds what was saved. The tax texts are copied as they
  // are, without the trimming the profile texts get.
  return Json{
      {"id", ownerId.toStdString()},
      {"shopName", utf8(values.shopName)},
      {"shop_name", utf8(values.shopName)},
      {"email", utf8(values.email)},
      {"shopContactNumber", contact},
      {"shop_contact_number", contact},
      {"shop_contact", contact},
      {"shopAddress", utf8(values.address)},
      {"shop_address", utf8(values.address)},
      {"currency", utf8(values.currency)},
      {"countryCode", utf8(values.countryCode)},
      {"country_code", utf8(values.countryCode)},
      {"isTaxEnabled", tax.isTaxEnabled ? 1 : 0},
      {"is_tax_enabled", tax.isTaxEnabled ? 1 : 0},
      {"taxLabel", tax.taxLabel.toStdString()},
      {"tax_label", tax.taxLabel.toStdString()},
      {"taxPercentage", tax.taxPercentage},
      {"tax_percentage", tax.taxPercentage},
      {"taxNumber", tax.taxNumber.toStdString()},
      {"tax_number", tax.taxNumber.toStdString()},
      {"isTaxInclusive", tax.isTaxInclusive ? 1 : 0},
      {"is_tax_inclusive", tax.isTaxInclusive ? 1 : 0},
      {"taxQrCodeType", tax.taxQrCodeType.toStdString()},
      {"tax_qr_code_type", tax.taxQrCodeType.toStdString()},
  };
}

// Only collects the changes, so that the caller can apply them together at the point it chooses.
// The tax settings are not among them, because a save stores those through TaxService.
SettingsChanges ShopProfile::storeChanges(const Values& values) {
  SettingsChanges changes;
  const QString name = values.shopName.trimmed();
  const QString contact = values.contactNumber.trimmed();
  const QString address = values.address.trimmed();
  // Twin keys get the same text. If just one were set, load could fall back to an outdated name
  // once the document has none.
  changes.set(keys::shopName, name);
  changes.set(keys::shopNameTwin, name);
  changes.set(keys::shopEmail, values.email.trimmed());
  changes.set(keys::shopContactNumber, contact);
  changes.set(keys::shopContactNumberTwin, contact);
  changes.set(keys::shopContact, contact);
  changes.set(keys::shopAddress, address);
  changes.set(keys::shopAddressTwin, address);
  changes.set(keys::currency, values.currency.trimmed());
  changes.set(keys::countryCode, values.countryCode.trimmed());
  return changes;
}
