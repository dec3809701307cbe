/*
 * Starts a backend process, points the environment and the REST clients at its address, and makes
 * sign-in flows that talk to it. The constructor's order matters: the data folder and the
 * addresses are in the environment before the clients are made. A test calls reset(), drives a
 * flow from makeFlow(), then asks oobCodes() and requestsTo() what reached the backend.
 */
#include "sign_in_backend.h"

#include <QTest>
#include <QUuid>

#include <qcoro/qcorotask.h>

#include "core/platform_services.h"
#include "platform/settings_store.h"
#include "services/api_service.h"

SignInBackend::SignInBackend() {
  // Before anything opens the settings store.
  qputenv("XDG_DATA_HOME", dataFolder_.path().toUtf8());
  backend_ = std::make_unique<BackendProcess>(QStringList{QStringLiteral("--seed-demo")});
  // Host and port without the scheme, as the emulator variables take them; the shop's own variable
  // below gets the whole URL.
  const QByteArray host = backend_->baseUrl().authority().toUtf8();
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", host);
  qputenv("FIRESTORE_EMULATOR_HOST", host);
  // Before the shared REST client is made.
  qputenv("ZZ_API_BASE_URL", backend_->baseUrl().toString().toUtf8());

  plugins::FirebaseOptions options;
  options.apiKey = QStringLiteral("test-api-key");
  options.projectId = QStringLiteral("zz-sign-in-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  // Both clients are built on this app, so its options come first; the Firestore client also takes
  // the auth client.
  app_->initializeApp(options);
  auth_ = std::make_shared<plugins::RestFirebaseAuth>(app_);
  firestore_ = std::make_shared<plugins::RestFirestore>(app_, auth_);
  PlatformServices::provide<plugins::FirebaseAuth>(auth_);
  PlatformServices::provide<plugins::Firestore>(firestore_);
  credentials_ = std::make_unique<SessionCredentials>(*auth_, vault_);
  currency_ = std::make_unique<CurrencyProvider>();
}

void SignInBackend::reset() {
  QCoro::waitFor(auth_->signOut());
  backend_->reset();
  SettingsStore::instance().clear();
}

std::unique_ptr<SignInFlow> SignInBackend::makeFlow() {
  return std::make_unique<SignInFlow>(ApiService::shared(), *auth_, *firestore_, *currency_, *credentials_);
}

void SignInBackend::addUnverifiedOwner(const QString& email, const QString& password) {
  const auto created = QCoro::waitFor(auth_->createUserWithEmailAndPassword(email, password));
  // The error is read only after a failure, since a successful result need not hold one.
  QVERIFY2(created.ok(), qPrintable(created.ok() ? QString() : created.error->code));
  QCoro::waitFor(auth_->signOut());
}

SignInBackend::Json SignInBackend::oobCodes() {
  return client_.send("GET", backend_->url(QStringLiteral("/__test/firebase/oob")))
      .json()
      .value("oobCodes", Json::array());
}

SignInBackend::Json SignInBackend::requestsTo(const QString& path) {
  Json matching = Json::array();
  for (const Json& request : backend_->receivedRequests()) {
    if (request.value("path", std::string()) == path.toStdString()) {
      matching.push_back(request);
    }
  }
  return matching;
}
