#include "order_screen_fixture.h"

#include "shop_documents.h"

#include <QtTest>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/sync/sync_service.h"
#include "test_harness.h"

OrderScreenFixture::OrderScreenFixture() : backend_(std::make_unique<BackendProcess>()) {
  qputenv("ZZ_API_BASE_URL", backend_->baseUrl().toString().toUtf8());
  token_ = backend_->createToken(QStringLiteral("owner-1"), QString::fromLatin1(kShop), QStringLiteral("owner"));
  api_ = std::make_unique<ApiService>();
  whatsapp_ = std::make_unique<WhatsAppService>();
  vendors_ = std::make_unique<VendorService>(*api_);
}

OrderScreenFixture::~OrderScreenFixture() = default;

void OrderScreenFixture::reset() {
  backend_->reset();
  TestHarness::resetGlobalState();
  SessionToken::set(token_);
  QVERIFY(SettingsStore::instance().set(keys::shopId, QString::fromLatin1(kShop)));
  QVERIFY(SettingsStore::instance().set(keys::deviceId, QStringLiteral("terminal-1")));
  network_->online = true;
  SyncService::useConnectivity(network_);
}

QStringList OrderScreenFixture::add(const QString& collection, const std::vector<Json>& rows) {
  return shop_documents::add(*backend_, QString::fromLatin1(kShop), collection, rows);
}

void OrderScreenFixture::addShopStock() { shop_documents::addStock(*backend_, QString::fromLatin1(kShop)); }

OrderFormServices OrderScreenFixture::services(std::function<QWidget*(const Json&)> receiptPage) {
  return OrderFormServices{.api = *api_,
                           .whatsapp = *whatsapp_,
                           .fetchVendors = OrderFormServices::vendorFetch(*vendors_),
                           .urlLauncher = nullptr,
                           .receiptPage = std::move(receiptPage)};
}

std::vector<OrderScreenFixture::Json> OrderScreenFixture::requestsTo(const QString& method, const QString& path) {
  std::vector<Json> found;
  for (const Json& request : backend_->receivedRequests()) {
    if (request.at("method") == method.toStdString() && request.at("path") == path.toStdString()) {
      found.push_back(request);
    }
  }
  return found;
}
