/*
 * Keeps the shop's tax settings in memory, in the settings file and in the backend's user record,
 * and works out the tax of a total from them. loadSettings puts the stored values in memory and
 * then asks the backend, whose record replaces both local copies through initFromUserData.
 * saveSettings goes the other way, from memory to file to backend, and its outcome tells how far
 * the values got. settings() and http() each hand out one object for the whole process, so a
 * change made by one call is what the next calculate works with.
 */
#include "services/settings/tax_service.h"

#include <algorithm>
#include <cmath>

#include "core/app_config.h"
#include "core/json_values.h"
#include "core/log_line.h"
#include "platform/settings_changes.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_url.h"
#include "services/http/json_http_client.h"
#include "services/session/user_record.h"

namespace {

// Half away from zero.
double toMinorUnits(double amount) { return std::round(amount * 100); }
double toUnits(double minorUnits) { return minorUnits / 100; }

// The shop whose record holds the settings when the caller names none: the first of these
// keys that is present, even when it is empty.
QString storedShopId() {
  const SettingsStore& store = SettingsStore::instance();
  for (const SettingsKey<QString>* key : {&keys::ownerId, &keys::shopId, &keys::uid}) {
    // Presence decides, not content: an empty ownerId ends the search, and syncFromBackend then
    // sends no request.
    if (const std::optional<QString> id = store.get(*key)) {
      return *id;
    }
  }
  return QString();
}

}  // namespace

QCoro::Task<void> TaxService::loadSettings() {
  const SettingsStore& store = SettingsStore::instance();
  const TaxSettings::Values defaults;
  // The stored values are set before the backend is asked, so they apply while its answer is
  // awaited and stay in force when none comes.
  settings().set({store.get(keys::taxEnabled).value_or(defaults.isTaxEnabled),
                  store.get(keys::taxLabel).value_or(defaults.taxLabel),
                  store.get(keys::taxPercentage).value_or(defaults.taxPercentage),
                  store.get(keys::taxNumber).value_or(defaults.taxNumber),
                  store.get(keys::taxInclusive).value_or(defaults.isTaxInclusive),
                  store.get(keys::taxQrCodeType).value_or(defaults.taxQrCodeType)});
  QCoro::Task<void> syncing = syncFromBackend();
  co_await syncing;
}

QCoro::Task<void> TaxService::syncFromBackend(QString userId) {
  const QString id = userId.isEmpty() ? storedShopId() : userId;
  if (id.isEmpty()) {
    co_return;
  }
  QCoro::Task<ApiResult> reading = http().send(
      {"GET", http().resolve(userPath(id)), std::nullopt, {}, readTimeLimit_, JsonHttpClient::Call::Limit::WholeRequest});
  const ApiResult result = co_await reading;
  // A failed read leaves only a log line: memory and file keep the values they had, and the caller
  // gets no error.
  if (!result.ok()) {
    logLine(QStringLiteral("Tax settings sync notice (offline?): ") + result.error().message);
    co_return;
  }
  if (result.value().status == 200) {
    initFromUserData(result.value().body);
  }
}

void TaxService::initFromUserData(const Json& record) {
  // Anything but an object changes nothing. Past this check, absent members take UserRecord's
  // defaults, so an empty object sets the label to VAT and the rate to 0.
  if (!record.is_object()) {
    return;
  }
  // The record may come bare or wrapped in a data member; a data member that is not an object is
  // ignored and the outer record is read.
  const Json& wrapped = json_values::member(record, "data");
  const UserRecord user(wrapped.is_object() ? wrapped : record);
  const TaxSettings::Values values{user.isTaxEnabled(),   user.taxLabel(),      user.taxPercentage(),
                                   user.taxNumber(),      user.isTaxInclusive(), user.taxQrCodeType()};
  settings().set(values);
  // If the file cannot be written, storeMembers logs it and the new values still hold in memory.
  storeMembers(values);
  logLine(QStringLiteral("Tax settings taken from the user record: enabled %1, %2 %, label %3")
          .arg(values.isTaxEnabled ? QStringLiteral("yes") : QStringLiteral("no"),
               QString::number(values.taxPercentage), values.taxLabel));
}

QCoro::Task<TaxService::SaveOutcome> TaxService::saveSettings(bool enabled, QString label, double percentage,
                                                              QString number, bool inclusive, QString qrType,
                                                              QString userId) {
  // A blank label becomes VAT, and the rate is kept finite and not negative: -5 and NaN both
  // become 0. There is no upper limit, so 250 stays 250.
  const TaxSettings::Values values{enabled,
                                   label.trimmed().isEmpty() ? QStringLiteral("VAT") : label.trimmed(),
                                   std::isfinite(percentage) ? std::max(percentage, 0.0) : 0.0,
                                   number.trimmed(),
                                   inclusive,
                                   qrType};
  // Memory changes first, so totals use the new values at once, even when the file or the backend
  // fails afterwards.
  settings().set(values);
  // A failed file write ends the save here, and nothing is sent to the backend.
  if (!storeMembers(values)) {
    co_return SaveOutcome{SaveOutcome::Kind::Failed, QStringLiteral("The settings file could not be written")};
  }
  // Unlike syncFromBackend, saving does not fall back on the stored shop id; without an id the
  // values stay local.
  if (userId.isEmpty()) {
    co_return SaveOutcome{SaveOutcome::Kind::SavedLocallyOnly, QStringLiteral("No account to send the settings to")};
  }

  // Each setting goes out under both spellings with the same value. UserRecord tries the
  // snake_case name first, so if the two differed, what is read back would depend on that order.
  const Json body{
      {"isTaxEnabled", values.isTaxEnabled ? 1 : 0},
      {"is_tax_enabled", values.isTaxEnabled ? 1 : 0},
      {"taxLabel", values.taxLabel.toStdString()},
      {"tax_label", values.taxLabel.toStdString()},
      {"taxPercentage", values.taxPercentage},
      {"tax_percentage", values.taxPercentage},
      {"taxNumber", values.taxNumber.toStdString()},
      {"tax_number", values.taxNumber.toStdString()},
      {"isTaxInclusive", values.isTaxInclusive ? 1 : 0},
      {"is_tax_inclusive", values.isTaxInclusive ? 1 : 0},
      {"taxQrCodeType", values.taxQrCodeType.toStdString()},
      {"tax_qr_code_type", values.taxQrCodeType.toStdString()},
  };
  // No limit of its own: a slow backend still gets the settings.
  QCoro::Task<ApiResult> sending = http().send({"PUT", http().resolve(userPath(userId)), body, {}, {}});
  const ApiResult result = co_await sending;
  if (result.ok()) {
    logLine(QStringLiteral("Tax settings synced to the backend"));
    co_return SaveOutcome{SaveOutcome::Kind::SavedAndSent, QString()};
  }
  const ApiError& error = result.error();
  // An HTTP error means the backend answered and turned the settings down; any other kind is
  // reported as not reached. The file already holds the values by now, so both outcomes count as
  // saved locally.
  if (error.kind == ApiError::Kind::Http) {
    logLine(QStringLiteral("Tax settings sync refused: %1 %2")
            .arg(error.message, QString::fromStdString(json_values::text(error.body))));
    co_return SaveOutcome{SaveOutcome::Kind::SavedLocallyOnly,
                          QStringLiteral("The backend refused the settings (%1)").arg(error.message)};
  }
  logLine(QStringLiteral("Tax settings sync failed: ") + error.message);
  co_return SaveOutcome{SaveOutcome::Kind::SavedLocallyOnly,
                        QStringLiteral("The backend could not be reached (%1)").arg(error.message)};
}

TaxCalculationResult TaxService::calculate(double subtotal, double discount) {
  return calculate(settings().values(), subtotal, discount);
}

TaxCalculationResult TaxService::calculate(const TaxSettings::Values& values, double subtotal, double discount) {
  // A discount larger than the subtotal gives a base of 0, not a negative one: 50 less 80 is 0.
  const double base = std::max(subtotal - discount, 0.0);
  const double rate = values.taxPercentage;
  if (!values.isTaxEnabled || !std::isfinite(rate) || rate <= 0) {
    // Without tax the subtotal is the amount before the discount: 100 with a discount of 10 gives
    // a subtotal of 100 and a total of 90.
    return {subtotal, 0, toUnits(toMinorUnits(base)), 0};
  }
  // In minor units, so that subtotal and tax always add up to the total exactly.
  const double baseMinor = toMinorUnits(base);
  if (values.isTaxInclusive) {
    // The tax is taken out of the price: 115 at 15 % is 11500 * 15 / 115 = 1500 minor units, so
    // the tax is 15, the subtotal 100 and the total stays 115.
    const double taxMinor = std::round(baseMinor * rate / (100 + rate));
    return {toUnits(baseMinor - taxMinor), toUnits(taxMinor), toUnits(baseMinor), rate};
  }
  // The tax is added on top: 19.99 at 8.25 % is 1999 * 8.25 / 100 = 164.9175, rounded to 165, so
  // the tax is 1.65 and the total 21.64.
  const double taxMinor = std::round(baseMinor * rate / 100);
  return {toUnits(baseMinor), toUnits(taxMinor), toUnits(baseMinor + taxMinor), rate};
}

// Takes effect with the next read of the record; a request already under way was built with the
// earlier limit.
void TaxService::setReadTimeLimit(std::chrono::milliseconds limit) { readTimeLimit_ = limit; }

TaxSettings& TaxService::settings() {
  static TaxSettings current;
  return current;
}

JsonHttpClient& TaxService::http() {
  // Never destroyed: its network manager must not outlive the application object.
  static JsonHttpClient* const client = new JsonHttpClient(AppConfig::apiBaseUrl());
  return *client;
}

QString TaxService::userPath(const QString& userId) { return ApiUrl::item(QStringLiteral("/api/users"), userId); }

bool TaxService::storeMembers(const TaxSettings::Values& values) {
  // The six members go to the store as one change, so a single apply answers for all of them.
  SettingsChanges changes;
  changes.set(keys::taxEnabled, values.isTaxEnabled);
  changes.set(keys::taxLabel, values.taxLabel);
  changes.set(keys::taxPercentage, values.taxPercentage);
  changes.set(keys::taxNumber, values.taxNumber);
  changes.set(keys::taxInclusive, values.isTaxInclusive);
  changes.set(keys::taxQrCodeType, values.taxQrCodeType);
  if (!SettingsStore::instance().apply(std::move(changes))) {
    logLine(QStringLiteral("Tax settings could not be written to the settings file"));
    return false;
  }
  return true;
}
