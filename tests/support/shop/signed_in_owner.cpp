/*
 * The constructor starts from a running backend, points the REST client at it and makes the
 * owner's token once; reset() then restores the state around them for each test. requestsTo() and
 * queries() both narrow the backend's request log through requests(), while lastRequest() scans it
 * by method alone.
 */
#include "signed_in_owner.h"

#include <QTest>

#include "patient_limits.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/sync/sync_service.h"
#include "test_harness.h"

namespace {

// A value that is not a string gives an empty text, where get() would throw.
QString text(const nlohmann::ordered_json& value) {
  return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

}  // namespace

SignedInOwner::SignedInOwner() {
  QVERIFY(backend.isRunning());
  qputenv("ZZ_API_BASE_URL", backend.baseUrl().toString().toUtf8());
  token = backend.createToken(kOwner, kShop, QStringLiteral("owner"));
  api = std::make_unique<ApiService>(kPatientLimits);
}

void SignedInOwner::reset() {
  backend.reset();
  // Goes before the token, shop id and network, which are process-wide state too.
  TestHarness::resetGlobalState();
  SessionToken::set(token);
  QVERIFY(SettingsStore::instance().set(keys::shopId, kShop));
  network->online = true;
  SyncService::useConnectivity(network);
}

HttpReply SignedInOwner::send(const QByteArray& method, const QString& path, const Json& body) {
  // A null body is sent as no bytes at all; dump() would make it the text "null".
  const QByteArray payload = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
  return client_.send(method, backend.url(path), payload,
                      {{"Authorization", "Bearer " + token.toUtf8()}, {"Content-Type", "application/json"}});
}

SignedInOwner::Json SignedInOwner::requests(const char* method, const QString& path) {
  Json found = Json::array();
  for (const Json& request : backend.receivedRequests()) {
    // "/api/x?a=1" is compared as "/api/x".
    const QString asked = text(request.at("path")).section(QLatin1Char('?'), 0, 0);
    if (request.at("method") == method && asked == path) {
      found.push_back(request);
    }
  }
  return found;
}

int SignedInOwner::requestsTo(const char* method, const QString& path) {
  return static_cast<int>(requests(method, path).size());
}

QStringList SignedInOwner::queries(const char* method, const QString& path) {
  QStringList found;
  for (const Json& request : requests(method, path)) {
    found << text(request.at("query"));
  }
  return found;
}

SignedInOwner::Json SignedInOwner::lastRequest(const char* method) {
  Json found;
  for (const Json& request : backend.receivedRequests()) {
    if (request.at("method") == method) {
      // Later matches overwrite earlier ones, so the newest remains.
      found = request;
    }
  }
  return found;
}
