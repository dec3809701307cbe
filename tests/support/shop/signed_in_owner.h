#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "backend_process.h"
#include "fake_connectivity.h"
#include "http_test_client.h"
#include "services/http/api_service.h"

// The light fixture of the tests that talk to the local backend as one signed-in owner,
// without Firebase: a backend of their own, the REST client pointed at it, the owner's
// token and a network switch (with a host name the connectivity check resolves). Made
// once per test program, in initTestCase or as part of a larger fixture, before anything
// opens the REST client, which keeps the backend it first saw.
class SignedInOwner {
 public:
  using Json = nlohmann::ordered_json;

  static inline const QString kShop = QStringLiteral("shop-1");
  static inline const QString kOwner = QStringLiteral("owner-1");

  SignedInOwner();

  // The start of each test: an empty backend, the process-wide state put back, the owner
  // signed in to kShop (token and shop id) and a network that is up.
  void reset();

  // A call of the owner's straight to the backend, past the client under test: for
  // putting records in place. `path` percent-encoded where needed, with its query.
  HttpReply send(const QByteArray& method, const QString& path, const Json& body = nullptr);

  // The requests the backend received as `method` `path` (the query left out) since the
  // reset, oldest first, and how many there were.
  Json requests(const char* method, const QString& path);
  int requestsTo(const char* method, const QString& path);
  // The queries of those requests, oldest first.
  QStringList queries(const char* method, const QString& path);
  // The last request received as `method`, whatever its path; null when there was none.
  Json lastRequest(const char* method);

  BackendProcess backend;
  QString token;
  std::unique_ptr<ApiService> api;
  std::shared_ptr<FakeConnectivity> network = std::make_shared<FakeConnectivity>();

 private:
  HttpTestClient client_;
};
