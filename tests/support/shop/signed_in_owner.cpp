#include "signed_in_owner.h"

#include <QTest>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/sync/sync_service.h"
#include "test_harness.h"

namespace {

QString text(const nlohmann::ordered_json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

}  // namespace

SignedInOwner::SignedInOwner() {
  QVERIFY(backend.isRunning());
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  token = backend.createToken(kOwner, kShop, QStringLiteral("owner"));
  api = std::make_unique<ApiService>();
}

void SignedInOwner::reset() {
  backend.reset();
  TestHarness::resetGlobalState();
  SessionToken::set(token);
  QVERIFY(SettingsStore::instance().set(keys::shopId, kShop));
  network->online = true;
  SyncService::useConnectivity(network);
}

int SignedInOwner::requestsTo(const char* method, const QString& path) {
  int count = 0;
  for (const nlohmann::ordered_json& request : backend.receivedRequests()) {
    const QString asked = text(request.at("path")).section(QLatin1Char('?'), 0, 0);
    count += request.at("method") == method && asked == path ? 1 : 0;
  }
  return count;
}
