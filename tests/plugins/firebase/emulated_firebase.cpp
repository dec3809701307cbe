/*
 * Sets up the Firebase test environment and offers shortcuts that wait for asynchronous calls. The
 * constructor resets the emulator, points Firestore's variable at the test backend and initialises
 * the app before the authentication service is built on it.
 */
#include "emulated_firebase.h"

#include <qcoro/qcorotask.h>

#include <QTest>

EmulatedFirebase::EmulatedFirebase(std::chrono::seconds refreshMargin) {
  emulator.reset();
  // The variable takes host and port without a scheme, which is what authority() yields.
  qputenv("FIRESTORE_EMULATOR_HOST", backend.baseUrl().authority().toUtf8());
  plugins::FirebaseOptions options;
  options.apiKey = QStringLiteral("test-api-key");
  options.projectId = AuthEmulator::projectId();
  app->initializeApp(options);
  auth = std::make_shared<plugins::RestFirebaseAuth>(app, refreshMargin);
}

plugins::FirebaseUser EmulatedFirebase::signUp(const QString& email, const QString& password) {
  const auto created = QCoro::waitFor(auth->createUserWithEmailAndPassword(email, password));
  if (!created.ok()) {
    // Calls qFail directly because the QFAIL macro contains a bare return, which a function with a
    // result cannot use. The test is marked as failed, but its caller carries on with an empty
    // user.
    QTest::qFail(qPrintable(QStringLiteral("sign-up failed: ") + created.error().code), __FILE__, __LINE__);
    return {};
  }
  return created.value();
}

void EmulatedFirebase::verifySignedInEmail() {
  const auto token = QCoro::waitFor(auth->idToken());
  QVERIFY(token.ok());
  // Needs a signed-in account: currentUser() is dereferenced for its address.
  emulator.verifyEmail(auth->currentUser()->email, token.value());
}

int EmulatedFirebase::apiStatus(const QString& path, const QString& token) {
  return client_.send("GET", backend.url(path), {}, {{"Authorization", "Bearer " + token.toUtf8()}}).status;
}
