#include "emulated_firebase.h"

#include <qcoro/qcorotask.h>

#include <QTest>
#include <QUuid>

EmulatedFirebase::EmulatedFirebase(std::chrono::seconds refreshMargin) {
  const QByteArray host = backend.baseUrl().authority().toUtf8();
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", host);
  qputenv("FIRESTORE_EMULATOR_HOST", host);
  plugins::FirebaseOptions options;
  options.apiKey = QStringLiteral("test-api-key");
  options.projectId = QStringLiteral("zz-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  app->initializeApp(options);
  auth = std::make_shared<plugins::RestFirebaseAuth>(app, refreshMargin);
}

plugins::FirebaseUser EmulatedFirebase::signUp(const QString& email, const QString& password) {
  const auto created = QCoro::waitFor(auth->createUserWithEmailAndPassword(email, password));
  if (!created.ok()) {
    QTest::qFail(qPrintable(QStringLiteral("sign-up failed: ") + created.error().code), __FILE__, __LINE__);
    return {};
  }
  return created.value();
}

void EmulatedFirebase::markVerified(const QString& email) {
  const nlohmann::ordered_json body = {{"email", email.toStdString()}};
  const HttpReply reply = client_.send("POST", backend.url(QStringLiteral("/__test/firebase/verify-email")),
                                       QByteArray::fromStdString(body.dump()));
  QCOMPARE(reply.status, 200);
}

nlohmann::ordered_json EmulatedFirebase::oobCodes() {
  return client_.send("GET", backend.url(QStringLiteral("/__test/firebase/oob")))
      .json()
      .value("oobCodes", nlohmann::ordered_json());
}

int EmulatedFirebase::apiStatus(const QString& path, const QString& token) {
  return client_.send("GET", backend.url(path), {}, {{"Authorization", "Bearer " + token.toUtf8()}}).status;
}
