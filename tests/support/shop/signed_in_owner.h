#pragma once

#include <memory>

#include <QString>

#include "backend_process.h"
#include "fake_connectivity.h"
#include "services/http/api_service.h"

// The light fixture of the tests that talk to the local backend as one signed-in owner,
// without Firebase: a backend of their own, the REST client pointed at it, the owner's
// token and a network switch. Made once per test program, in initTestCase, before
// anything opens the REST client, which keeps the backend it first saw.
class SignedInOwner {
 public:
  static inline const QString kShop = QStringLiteral("shop-1");
  static inline const QString kOwner = QStringLiteral("owner-1");

  SignedInOwner();

  // The start of each test: an empty backend, the process-wide state put back, the owner
  // signed in to kShop (token and shop id) and a network that is up.
  void reset();

  // How often the backend was asked `method` `path` (the query left out) since the reset.
  int requestsTo(const char* method, const QString& path);

  BackendProcess backend;
  QString token;
  std::unique_ptr<ApiService> api;
  std::shared_ptr<FakeConnectivity> network = std::make_shared<FakeConnectivity>();
};
