/*
 * Loads the profile of the signed-in user and saves it to the places that hold it: the backend,
 * Firestore, the settings store, the tax settings, the currency and the message template, in that
 * order. A failed backend request is only logged, but after it the first failing step ends the
 * save, and the steps already done stay done. Both coroutines call shared_from_this, so the object
 * has to be owned by a shared_ptr.
 */
#include "screens/shop/shop_profile_store.h"

#include <QDebug>

#include "cloud_firestore/firestore.h"
#include "firebase_auth/firebase_auth.h"
#include "platform/settings_store.h"
#include "screens/shop/shop_owner_id.h"
#include "screens/state/currency_provider.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/settings/tax_service.h"
#include "services/whatsapp/whatsapp_service.h"
#include "services/whatsapp/whatsapp_template.h"

namespace {

const QString kUsers = QStringLiteral("users");

// Logs the reason and wraps it in one place, so that a failing step of save can return at once
// with both done.
ShopProfileStore::Saved failed(const QString& why) {
  qWarning().noquote() << "❌ Save Profile Error:" << why;
  return {ShopProfileStore::Saved::Kind::Failed, why};
}

}  // namespace

// whatsapp_ refers either to the caller's service or to one owned here, so services_ and
// ownWhatsapp_ must be initialised before it. Members are initialised in the order of their
// declaration, which therefore has to match this one.
ShopProfileStore::ShopProfileStore(MyShopServices services)
    : services_(std::move(services)),
      ownWhatsapp_(services_.whatsapp ? nullptr : std::make_unique<WhatsAppService>()),
      whatsapp_(services_.whatsapp ? *services_.whatsapp : *ownWhatsapp_) {}

ShopProfileStore::~ShopProfileStore() = default;

QCoro::Task<std::optional<ShopProfileStore::Loaded>> ShopProfileStore::load() {
  // Keeps the object alive until the coroutine ends, even if the page lets go of it during an
  // await.
  const std::shared_ptr<ShopProfileStore> kept = shared_from_this();
  const std::optional<plugins::FirebaseUser> user = services_.auth.currentUser();
  if (!user) {
    co_return std::nullopt;
  }
  QCoro::Task<plugins::FirebaseResult<std::optional<ShopProfile::Json>>> reading =
      services_.firestore.getDocument(kUsers, user->uid);
  const plugins::FirebaseResult<std::optional<ShopProfile::Json>> document = co_await reading;
  // A failed read or a missing document gives an empty object, so the values then come from the
  // settings store. Only a missing user makes load return nothing.
  const ShopProfile::Json fields =
      document.ok() && document.value() ? *document.value() : ShopProfile::Json::object();
  QCoro::Task<> refreshingTax = TaxService::syncFromBackend(shopOwnerId(&services_.auth));
  co_await refreshingTax;
  co_return Loaded{ShopProfile::load(fields, SettingsStore::instance()), WhatsappTemplate::load()};
}

// Both parameters are copied into the coroutine, so they stay valid throughout the request
// whatever the caller does with its own.
QCoro::Task<> ShopProfileStore::sendRecord(QString ownerId, ShopProfile::Json record) {
  // The outbox keeps the record when the backend cannot be reached, so its outcome
  // never stops the save.
  QCoro::Task<ApiResult> sending = services_.api.put(ApiUrl::item(QStringLiteral("/api/users"), ownerId), record);
  const ApiResult sent = co_await sending;
  if (sent.ok()) {
    qInfo().noquote() << "✅ SQL Server Sync Successful";
  } else {
    qWarning().noquote() << "❌ SQL Server Sync Failed:" << sent.error().message;
  }
}

QCoro::Task<ShopProfileStore::Saved> ShopProfileStore::save(ShopProfile::Values values, QString receiptTemplate) {
  const std::shared_ptr<ShopProfileStore> kept = shared_from_this();
  const std::optional<plugins::FirebaseUser> user = services_.auth.currentUser();
  // An empty uid counts as not signed in, because the uid names both the backend item and the
  // Firestore document.
  if (!user || user->uid.isEmpty()) {
    co_return Saved{Saved::Kind::NotSignedIn, {}};
  }
  const QString ownerId = user->uid;
  // Taken once before the first await, so the record and the later tax save use the same values
  // even if the settings change in between.
  const TaxSettings::Values tax = TaxService::settings().values();
  const ShopProfile::Json record = ShopProfile::record(values, ownerId, tax);

  QCoro::Task<> sending = sendRecord(ownerId, record);
  co_await sending;

  QCoro::Task<plugins::FirebaseStatus> updating = services_.firestore.updateDocument(kUsers, ownerId, record);
  const plugins::FirebaseStatus updated = co_await updating;
  if (!updated.ok()) {
    co_return failed(updated.error().message);
  }
  // Applied only after Firestore has accepted the update, so a refused save leaves the local
  // profile as it was.
  if (!SettingsStore::instance().apply(ShopProfile::storeChanges(values))) {
    co_return failed(QStringLiteral("settings file not written"));
  }

  QCoro::Task<TaxService::SaveOutcome> savingTax = TaxService::saveSettings(
      tax.isTaxEnabled, tax.taxLabel, tax.taxPercentage, tax.taxNumber, tax.isTaxInclusive, tax.taxQrCodeType, ownerId);
  const TaxService::SaveOutcome taxSaved = co_await savingTax;
  if (!taxSaved.saved()) {
    co_return failed(taxSaved.reason);
  }
  TaxService::initFromUserData(record);

  QCoro::Task<CurrencyProvider::Change> changing =
      services_.currency.setCurrency(values.countryCode.trimmed(), values.currency.trimmed(), ownerId);
  const CurrencyProvider::Change change = co_await changing;
  // Anything but Saved ends the save here, before the template is stored.
  if (change.kind != CurrencyProvider::Change::Kind::Saved) {
    co_return failed(change.message);
  }
  // A failure at this last step is reported like the others, although the profile, tax and
  // currency are stored by then.
  if (!WhatsappTemplate::save(whatsapp_, receiptTemplate)) {
    co_return failed(QStringLiteral("message template not stored"));
  }
  co_return Saved{};
}
