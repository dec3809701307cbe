/*
 * Prepares the process in which sync tests run and reads back what the code under test stored or
 * sent. The constructor redirects the environment to a temporary folder and a freshly started
 * backend, then gives the sync service a fake network; reset() restores backend, settings, network
 * and session between tests. The outbox helpers work directly on the string lists in the settings
 * store, so they see entries in their stored form.
 */
#include "sync_test_fixture.h"

#include <QStringList>

#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/session_token.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"

namespace {

using Json = nlohmann::ordered_json;

// A key that was never set gives an empty vector. Parsing runs with exceptions off, so text that
// is not JSON becomes a discarded value in its place and the count still equals the stored count.
std::vector<Json> decodedList(const SettingsKey<QStringList>& key) {
  std::vector<Json> entries;
  for (const QString& text : SettingsStore::instance().get(key).value_or(QStringList())) {
    entries.push_back(Json::parse(text.toStdString(), nullptr, false));
  }
  return entries;
}

}  // namespace

SyncTestFixture::SyncTestFixture() : network_(std::make_shared<FakeConnectivity>()) {
  // Before anything opens the settings store or the local database.
  qputenv("XDG_DATA_HOME", dataFolder_.path().toUtf8());
  backend_ = std::make_unique<BackendProcess>();
  // Before the shared REST client is made.
  qputenv("ZZ_API_BASE_URL", backend_->baseUrl().toString().toUtf8());
  token_ = backend_->createToken(QString::fromLatin1(kUser), QString::fromLatin1(kShop), QStringLiteral("owner"));
  SyncService::useConnectivity(network_);
}

void SyncTestFixture::reset() {
  backend_->reset();
  SettingsStore::instance().clear();
  network_->online = true;
  // Signing in comes last because clear() would wipe the settings it writes.
  signIn();
}

void SyncTestFixture::signIn() {
  SettingsStore& store = SettingsStore::instance();
  store.set(keys::uid, QString::fromLatin1(kUser));
  store.set(keys::shopId, QString::fromLatin1(kShop));
  store.set(keys::accountType, QStringLiteral("owner"));
  store.set(keys::deviceId, QString::fromLatin1(kTerminal));
  // The earlier build's outbox is not part of these tests unless one says so.
  store.set(keys::previousInstallImported, true);
  SessionToken::set(token_);
}

SyncTestFixture::Json SyncTestFixture::requestsTo(const QString& path) {
  Json matching = Json::array();
  for (const Json& request : backend_->receivedRequests()) {
    if (request.value("path", std::string()) == path.toStdString()) {
      matching.push_back(request);
    }
  }
  return matching;
}

std::vector<SyncTestFixture::Json> SyncTestFixture::outbox() {
  return decodedList(keys::outbox);
}

std::vector<SyncTestFixture::Json> SyncTestFixture::deadLetters() {
  return decodedList(keys::deadLetters);
}

void SyncTestFixture::putInOutbox(const Json& entry) {
  SettingsStore& store = SettingsStore::instance();
  // The list is stored as one value, so adding an entry means reading it, appending and writing it
  // back whole.
  QStringList texts = store.get(keys::outbox).value_or(QStringList());
  texts.append(QString::fromStdString(entry.dump()));
  store.set(keys::outbox, texts);
}

// The id doubles as the idempotency key, so two entries made with one id share both. The timestamp
// is fixed, which keeps entries equal from run to run.
SyncTestFixture::Json SyncTestFixture::entryFor(const QString& path, const QString& id, const Json& body) const {
  return Json{{"id", id.toStdString()},
              {"idempotencyKey", id.toStdString()},
              {"endpoint", backend_->url(path).toString().toStdString()},
              {"method", "POST"},
              {"body", body},
              {"tenantId", kShop},
              {"timestamp", 1700000000123}};
}
