#include "services/settings/shop_service.h"

#include <initializer_list>
#include <optional>

#include <QStringList>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

namespace {

const QString kDefaultName = QStringLiteral("Zoduza Shop");

// The value of the first key the store holds, even an empty one; nothing when it holds none.
std::optional<QString> firstPresent(const SettingsStore& store,
                                    std::initializer_list<const SettingsKey<QString>*> keys) {
  for (const SettingsKey<QString>* key : keys) {
    if (store.contains(*key)) {
      return store.get(*key).value_or(QString());
    }
  }
  return std::nullopt;
}

// Placeholders match only as stored, before trimming.
QString withoutPlaceholders(const std::optional<QString>& value, std::initializer_list<const char*> placeholders) {
  const QString text = value.value_or(QString());
  for (const char* placeholder : placeholders) {
    if (text == QLatin1String(placeholder)) {
      return QString();
    }
  }
  return text.trimmed();
}

}  // namespace

ShopService::Details ShopService::fetchShopDetails() { return fetchShopDetails(SettingsStore::instance()); }

ShopService::Details ShopService::fetchShopDetails(const SettingsStore& store) {
  const QString name = capitalisedWords(
      firstPresent(store, {&keys::shopName, &keys::shopNameTwin, &keys::legacyUsername}).value_or(kDefaultName));
  return Details{
      name.isEmpty() ? kDefaultName : name,
      withoutPlaceholders(firstPresent(store, {&keys::shopAddress, &keys::shopAddressTwin, &keys::legacyAddress}),
                          {"Shop Address Not Available", "Address not found"}),
      withoutPlaceholders(
          firstPresent(store, {&keys::shopContactNumber, &keys::shopContactNumberTwin, &keys::shopContact,
                              &keys::legacyContact, &keys::legacyPhone}),
          {"Contact Number Not Available", "N/A"}),
  };
}

// Split at every single blank, so that two blanks in a row keep an empty word between them.
QString ShopService::capitalisedWords(const QString& text) {
  QStringList words = text.split(QLatin1Char(' '));
  for (QString& word : words) {
    if (!word.isEmpty()) {
      word = word.left(1).toUpper() + word.mid(1).toLower();
    }
  }
  return words.join(QLatin1Char(' ')).trimmed();
}
