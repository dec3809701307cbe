#include "firebase_auth_test.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "emulated_firebase.h"
#include "json_qtest.h"

using plugins::FirebaseUser;

namespace {

const QString kPassword = QStringLiteral("secret-pass");

}  // namespace

void FirebaseAuthTest::shouldSignUpAndSignInWithTheRightPassword() {
  EmulatedFirebase firebase;
  const FirebaseUser created = firebase.signUp(QStringLiteral("owner@shop.test"), kPassword);
  QVERIFY(!created.uid.isEmpty());
  QCOMPARE(created.email, QStringLiteral("owner@shop.test"));
  QVERIFY(!created.emailVerified);

  QCoro::waitFor(firebase.auth->signOut());
  const auto signedIn =
      QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(QStringLiteral("owner@shop.test"), kPassword));
  QVERIFY(signedIn.ok());
  QCOMPARE(signedIn.value().uid, created.uid);
  QCOMPARE(firebase.auth->currentUser()->uid, created.uid);
}

void FirebaseAuthTest::shouldRefuseWithTheClientCode_data() {
  QTest::addColumn<bool>("signUp");
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("code");
  QTest::newRow("wrong password") << false << "taken@shop.test" << "not-the-one" << "wrong-password";
  QTest::newRow("unknown e-mail") << false << "nobody@shop.test" << kPassword << "user-not-found";
  QTest::newRow("malformed e-mail") << false << "no-at-sign" << kPassword << "invalid-email";
  QTest::newRow("taken e-mail") << true << "taken@shop.test" << kPassword << "email-already-in-use";
  QTest::newRow("short password") << true << "new@shop.test" << "12345" << "weak-password";
}

void FirebaseAuthTest::shouldRefuseWithTheClientCode() {
  QFETCH(bool, signUp);
  QFETCH(QString, email);
  QFETCH(QString, password);
  QFETCH(QString, code);
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("taken@shop.test"), kPassword);
  QCoro::waitFor(firebase.auth->signOut());

  const auto result = QCoro::waitFor(signUp ? firebase.auth->createUserWithEmailAndPassword(email, password)
                                            : firebase.auth->signInWithEmailAndPassword(email, password));
  QVERIFY(!result.ok());
  QCOMPARE(result.error().code, code);
  QVERIFY(!firebase.auth->currentUser());
}

void FirebaseAuthTest::shouldSeeTheVerifiedEmailAfterReload() {
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("verify@shop.test"));
  QVERIFY(!firebase.auth->currentUser()->emailVerified);

  firebase.markVerified(QStringLiteral("verify@shop.test"));
  QVERIFY(!firebase.auth->currentUser()->emailVerified);
  QVERIFY(QCoro::waitFor(firebase.auth->reload()).ok());
  QVERIFY(firebase.auth->currentUser()->emailVerified);
}

void FirebaseAuthTest::shouldRecordVerificationAndResetEmails() {
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("mail@shop.test"));
  QVERIFY(QCoro::waitFor(firebase.auth->sendEmailVerification()).ok());
  QCoro::waitFor(firebase.auth->signOut());
  QVERIFY(QCoro::waitFor(firebase.auth->sendPasswordResetEmail(QStringLiteral("mail@shop.test"))).ok());

  const auto codes = firebase.oobCodes();
  QCOMPARE(codes.size(), 2u);
  QCOMPARE(codes[0]["requestType"], "VERIFY_EMAIL");
  QCOMPARE(codes[1]["requestType"], "PASSWORD_RESET");
  QCOMPARE(codes[1]["email"], "mail@shop.test");

  const auto unknown = QCoro::waitFor(firebase.auth->sendPasswordResetEmail(QStringLiteral("none@shop.test")));
  QCOMPARE(unknown.error().code, QStringLiteral("user-not-found"));
  QCOMPARE(QCoro::waitFor(firebase.auth->sendEmailVerification()).error().code, QStringLiteral("no-current-user"));
}

void FirebaseAuthTest::shouldTellListenersAboutSignInAndSignOut() {
  EmulatedFirebase firebase;
  QList<std::optional<FirebaseUser>> states;
  firebase.auth->addAuthStateListener([&](const std::optional<FirebaseUser>& user) { states.append(user); });
  // A new run with no credential store has no session to restore.
  QTRY_COMPARE(states.size(), 1);
  QVERIFY(!states[0]);

  const FirebaseUser created = firebase.signUp(QStringLiteral("stream@shop.test"));
  QCOMPARE(states.size(), 2);
  QCOMPARE(states[1]->uid, created.uid);

  QCoro::waitFor(firebase.auth->signOut());
  QCOMPARE(states.size(), 3);
  QVERIFY(!states[2]);
  QVERIFY(!firebase.auth->currentUser());
  QCOMPARE(QCoro::waitFor(firebase.auth->idToken()).error().code, QStringLiteral("no-current-user"));
}

void FirebaseAuthTest::shouldRefreshTheIdTokenBeforeItExpires() {
  // A margin longer than the token's hour makes every token due for refresh.
  EmulatedFirebase firebase(std::chrono::seconds(3601));
  const FirebaseUser created = firebase.signUp(QStringLiteral("refresh@shop.test"));
  const auto first = QCoro::waitFor(firebase.auth->idToken());
  const auto second = QCoro::waitFor(firebase.auth->idToken());
  QVERIFY(first.ok() && second.ok());
  QVERIFY(first.value() != second.value());
  // The backend takes the refreshed token as the owner's bearer token.
  QCOMPARE(firebase.apiStatus(QStringLiteral("/api/users/") + created.uid, second.value()), 404);
  QCOMPARE(firebase.apiStatus(QStringLiteral("/api/users/") + created.uid, QStringLiteral("forged")), 401);
}

void FirebaseAuthTest::shouldKeepTheIdTokenWhileItIsFresh() {
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("fresh@shop.test"));
  const auto first = QCoro::waitFor(firebase.auth->idToken());
  const auto second = QCoro::waitFor(firebase.auth->idToken());
  QVERIFY(first.ok());
  QCOMPARE(second.value(), first.value());
}

void FirebaseAuthTest::shouldReportAnUnreachableServerAsANetworkFailure() {
  QTcpServer closed;
  QVERIFY(closed.listen(QHostAddress::LocalHost));
  const quint16 port = closed.serverPort();
  closed.close();
  EmulatedFirebase firebase;
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", "127.0.0.1:" + QByteArray::number(port));
  plugins::RestFirebaseAuth offline(firebase.app);

  const auto result =
      QCoro::waitFor(offline.signInWithEmailAndPassword(QStringLiteral("owner@shop.test"), kPassword));
  QCOMPARE(result.error().code, QStringLiteral("network-request-failed"));
}

void FirebaseAuthTest::shouldRefuseEveryCallBeforeTheAppIsInitialised() {
  plugins::RestFirebaseAuth auth(std::make_shared<plugins::DefaultFirebaseApp>());
  QCOMPARE(QCoro::waitFor(auth.signInWithEmailAndPassword(QStringLiteral("a@shop.test"), kPassword)).error().code,
           QStringLiteral("no-app"));
  QCOMPARE(QCoro::waitFor(auth.sendPasswordResetEmail(QStringLiteral("a@shop.test"))).error().code,
           QStringLiteral("no-app"));
}

void FirebaseAuthTest::shouldWriteNoTokenToAnyFile() {
  EmulatedFirebase firebase(std::chrono::seconds(3601));
  firebase.signUp(QStringLiteral("files@shop.test"), kPassword);
  const auto idToken = QCoro::waitFor(firebase.auth->idToken());
  QVERIFY(idToken.ok());

  // The emulator's tokens are 64 hexadecimal digits; none may be in a file.
  const QRegularExpression tokenShape(QStringLiteral("[0-9a-f]{64}"));
  QDirIterator files(dataFolder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(file.readAll());
    QVERIFY2(!tokenShape.match(content).hasMatch(), qPrintable(file.fileName()));
    QVERIFY2(!content.contains(kPassword), qPrintable(file.fileName()));
  }
}
