#pragma once

#include <memory>

#include <QString>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "backend_process.h"
#include "fake_connectivity.h"

// What the REST client and the sync service need around them in a test: a data folder
// of its own (settings file, local database), a shop_backend on loopback as the
// configured backend, a signed-in owner and a network switch. Made once per test
// executable, because the shared REST client keeps the backend's URL it first saw.
class SyncTestFixture {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kShop = "shop-1";
  static constexpr const char* kUser = "owner-1";
  static constexpr const char* kTerminal = "terminal-1";

  SyncTestFixture();

  BackendProcess& backend() { return *backend_; }
  FakeConnectivity& network() { return *network_; }
  std::shared_ptr<FakeConnectivity> sharedNetwork() const { return network_; }
  const QString& token() const { return token_; }

  // Back to a signed-in owner on a network, with an empty settings store, outbox and
  // backend, for the start of each test.
  void reset();
  // The settings a sign-in leaves, and the session's token.
  void signIn();

  // The requests the backend received for `path`, oldest first.
  Json requestsTo(const QString& path);
  static std::vector<Json> outbox();
  static std::vector<Json> deadLetters();
  // Puts an entry into the outbox as the settings file would hold it.
  static void putInOutbox(const Json& entry);
  // An outbox entry of the signed-in shop for `path` on the backend.
  Json entryFor(const QString& path, const QString& id, const Json& body = Json::object()) const;

 private:
  QTemporaryDir dataFolder_;
  std::unique_ptr<BackendProcess> backend_;
  std::shared_ptr<FakeConnectivity> network_;
  QString token_;
};
