#include "order_screen_fixture.h"

#include <QtTest>

#include "database.h"
#include "document_store.h"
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
  shop_backend::Database database(backend_->databasePath().toStdString());
  shop_backend::DocumentStore documents(database);
  QStringList ids;
  for (const Json& row : rows) {
    Json fields = row;
    fields["user_id"] = kShop;
    const Json stored = documents.create({kShop, collection.toStdString()}, fields);
    ids << QString::fromStdString(stored.at("_id").get<std::string>());
  }
  return ids;
}

void OrderScreenFixture::addShopStock() {
  add(QStringLiteral("/api/inventory/frames"),
      {{{"barcode", "4100001"}, {"brand", "Lumen"}, {"model_number", "LM-210"}, {"color", "Black"},
        {"size", "52-18-145"}, {"selling_price", 1500}, {"stock_quantity", 7}},
       {{"barcode", "4100002"}, {"brand", "Corta"}, {"model_number", "CT-05"}, {"color", "Tortoise"},
        {"size", "50-18-140"}, {"selling_price", 900}, {"stock_quantity", 0}}});
  std::vector<Json> lenses;
  int index = 0;
  for (const char* sph : {"-1.25", "-0.50", "+0.75", "-2.00"}) {
    for (const char* cyl : {"+0.00", "-0.50"}) {
      lenses.push_back({{"barcode", std::to_string(5200000 + index)}, {"brand", "ClearSight"}, {"type", "Single Vision"},
                        {"sph", sph}, {"cyl", cyl}, {"price", 800}, {"quantity", index % 3 == 0 ? 0 : 2 + index}});
      ++index;
    }
  }
  add(QStringLiteral("/api/inventory/lens"), lenses);
  add(QStringLiteral("/api/vendors"), {{{"name", "Clearview Lens Lab"}, {"phone", "+15550110"}},
                                       {{"name", "Harbour Frames Ltd"}, {"phone", "+15550120"}}});
  add(QStringLiteral("/api/prescriptions"),
      {{{"name", "Ayesha Siddiqui"}, {"whatsapp_number", "03001234567"}, {"serial", "1041"}, {"gender", "Female"},
        {"date", "2026-11-20 10:30:00"}, {"total_amount", 4000},
        {"eye_data", {{"RIGHT EYE SPH", "-1.25"}, {"LEFT EYE SPH", "-0.50"}}}},
       {{"name", "Bilal Ahmed"}, {"contact_number", "03111234567"}, {"serial", "1042"}, {"date", "2026-11-21 12:00:00"},
        {"total_amount", 2500}}});
}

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
