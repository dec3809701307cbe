/*
 * Gives a test one signed-in backend with kShop's records, and hands the order form the services
 * built on it. Call reset() before seeding, since it empties the backend; requestsTo() afterwards
 * tells what the form sent.
 */
#include "order_screen_fixture.h"

#include "shop_documents.h"

#include <QtTest>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"

OrderScreenFixture::OrderScreenFixture() {
  whatsapp_ = std::make_unique<WhatsAppService>();
  // owner_ is declared first in the class, so its api exists here and owner_ is destroyed after
  // this service.
  vendors_ = std::make_unique<VendorService>(*owner_.api);
}

void OrderScreenFixture::reset() {
  owner_.reset();
  // A failed check returns only from reset(); the caller runs on.
  QVERIFY(SettingsStore::instance().set(keys::deviceId, QStringLiteral("terminal-1")));
}

QStringList OrderScreenFixture::add(const QString& collection, const std::vector<Json>& rows) {
  return shop_documents::add(owner_.backend, QString::fromLatin1(kShop), collection, rows);
}

void OrderScreenFixture::addShopStock() { shop_documents::addStock(owner_.backend, QString::fromLatin1(kShop)); }

OrderFormServices OrderScreenFixture::services(std::function<QWidget*(const Json&)> receiptPage) {
  return OrderFormServices{.api = *owner_.api,
                           .whatsapp = *whatsapp_,
                           .fetchVendors = OrderFormServices::vendorFetch(*vendors_),
                           .urlLauncher = nullptr,
                           .receiptPage = std::move(receiptPage)};
}

std::vector<OrderScreenFixture::Json> OrderScreenFixture::requestsTo(const QString& method, const QString& path) {
  return owner_.requests(method.toLatin1().constData(), path).get<std::vector<Json>>();
}
