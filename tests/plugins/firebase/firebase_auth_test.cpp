/*
 * Tests the authentication service over HTTP against Firebase's emulator, from sign-up to the end
 * of a session. A test builds its own EmulatedFirebase, brings the account into the wanted state,
 * sometimes behind the service's back through the emulator, and then checks the result, the error
 * code and the current user. Asynchronous calls are waited for in place. Several tests sleep a
 * little over a second because token times count whole seconds.
 */
#include "firebase_auth_test.h"

#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "auth_error_codes.h"
#include "emulated_firebase.h"

using plugins::FirebaseUser;

namespace {

// Also the text that shouldWriteNoTokenToAnyFile searches for, so it should be distinctive enough
// not to turn up in a file by chance.
const QString kPassword = QStringLiteral("secret-pass");

// Lets a row choose which request the shared test body makes.
enum class Call { SignIn, SignUp, ResetEmail };

}  // namespace

void FirebaseAuthTest::shouldSignUpAndSignInWithTheRightPassword() {
  EmulatedFirebase firebase;
  const FirebaseUser created = firebase.signUp(QStringLiteral("owner@shop.test"), kPassword);
  QVERIFY(!created.uid.isEmpty());
  QCOMPARE(created.email, QStringLiteral("owner@shop.test"));
  QVERIFY(!created.emailVerified);

  // Sign-up leaves the account signed in. Without signing out first, the check of currentUser
  // below could pass on the session left by sign-up.
  QCoro::waitFor(firebase.auth->signOut());
  const auto signedIn =
      QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(QStringLiteral("owner@shop.test"), kPassword));
  QVERIFY(signedIn.ok());
  QCOMPARE(signedIn.value().uid, created.uid);
  QCOMPARE(firebase.auth->currentUser()->uid, created.uid);

  // The demo owner is there from the start, with the e-mail verified.
  QCoro::waitFor(firebase.auth->signOut());
  const auto demo = QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(
      QStringLiteral("owner@demo-optics.test"), QStringLiteral("demo-owner-pass")));
  QVERIFY(demo.ok());
  QCOMPARE(demo.value().uid, QStringLiteral("demo-owner"));
  QVERIFY(demo.value().emailVerified);
}

void FirebaseAuthTest::shouldRefuseWithTheClientCodeAndItsSentence_data() {
  QTest::addColumn<Call>("call");
  QTest::addColumn<bool>("enumerationProtection");
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("code");
  QTest::newRow("wrong password") << Call::SignIn << false << "taken@shop.test" << "not-the-one" << "wrong-password";
  // With enumeration protection on, a wrong password and an unknown address give the same
  // invalid-credential, so the answer does not tell whether an account exists. With it off, they
  // are wrong-password and user-not-found.
  QTest::newRow("wrong password, protected")
      << Call::SignIn << true << "taken@shop.test" << "not-the-one" << "invalid-credential";
  QTest::newRow("unknown e-mail") << Call::SignIn << false << "nobody@shop.test" << kPassword << "user-not-found";
  QTest::newRow("unknown e-mail, protected")
      << Call::SignIn << true << "nobody@shop.test" << kPassword << "invalid-credential";
  QTest::newRow("malformed e-mail") << Call::SignIn << false << "no-at-sign" << kPassword << "invalid-email";
  // An empty address counts as a malformed one, invalid-email, whereas the empty password in the
  // next row has its own missing-password.
  QTest::newRow("no e-mail") << Call::SignIn << false << "" << kPassword << "invalid-email";
  QTest::newRow("no password") << Call::SignIn << false << "taken@shop.test" << "" << "missing-password";
  QTest::newRow("taken e-mail") << Call::SignUp << false << "taken@shop.test" << kPassword << "email-already-in-use";
  // Five characters, one short of the minimum of six.
  QTest::newRow("short password") << Call::SignUp << false << "new@shop.test" << "12345" << "weak-password";
  QTest::newRow("malformed e-mail at sign-up") << Call::SignUp << false << "new.shop.test" << kPassword
                                               << "invalid-email";
  QTest::newRow("reset for an unknown e-mail") << Call::ResetEmail << false << "nobody@shop.test" << ""
                                               << "user-not-found";
}

void FirebaseAuthTest::shouldRefuseWithTheClientCodeAndItsSentence() {
  QFETCH(Call, call);
  QFETCH(bool, enumerationProtection);
  QFETCH(QString, email);
  QFETCH(QString, password);
  QFETCH(QString, code);
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("taken@shop.test"), kPassword);
  // The final check wants no current user, so the session from sign-up has to end before the
  // refused call.
  QCoro::waitFor(firebase.auth->signOut());
  // Set for both values, so a row does not depend on what an earlier row chose.
  firebase.emulator.setEmailEnumerationProtection(enumerationProtection);

  plugins::FirebaseError error;
  switch (call) {
    case Call::SignIn:
      error = QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(email, password)).error();
      break;
    case Call::SignUp:
      error = QCoro::waitFor(firebase.auth->createUserWithEmailAndPassword(email, password)).error();
      break;
    case Call::ResetEmail:
      error = QCoro::waitFor(firebase.auth->sendPasswordResetEmail(email)).error();
      break;
  }
  QCOMPARE(error.code, code);
  // What a user may be shown: the SDK's sentence, never the server's code.
  QCOMPARE(error.message, plugins::AuthErrorCodes::messageOf(code));
  // Server codes such as INVALID_PASSWORD contain underscores and the sentences do not, so an
  // underscore would betray a raw code.
  QVERIFY(!error.message.contains(QLatin1Char('_')));
  QVERIFY(!firebase.auth->currentUser());
}

void FirebaseAuthTest::shouldVerifyTheEmailWithTheCodeItWasSent() {
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("verify@shop.test"));
  QVERIFY(!firebase.auth->currentUser()->emailVerified);
  QVERIFY(QCoro::waitFor(firebase.auth->sendEmailVerification()).ok());
  const QString code = firebase.emulator.newestCode(QStringLiteral("verify@shop.test"), "VERIFY_EMAIL");
  QVERIFY(!code.isEmpty());

  // Changes the account on the server alone. The user held by the service stays unverified until
  // reload fetches the account again, hence the same check before and after it.
  firebase.emulator.applyVerificationCode(QStringLiteral("verify@shop.test"));
  QVERIFY(!firebase.auth->currentUser()->emailVerified);
  QVERIFY(QCoro::waitFor(firebase.auth->reload()).ok());
  QVERIFY(firebase.auth->currentUser()->emailVerified);

  QCoro::waitFor(firebase.auth->signOut());
  QCOMPARE(QCoro::waitFor(firebase.auth->sendEmailVerification()).error().code, QStringLiteral("no-current-user"));
}

void FirebaseAuthTest::shouldSetANewPasswordWithTheResetCode() {
  EmulatedFirebase firebase;
  firebase.signUp(QStringLiteral("reset@shop.test"), kPassword);
  QCoro::waitFor(firebase.auth->signOut());
  // Asked for while signed out, as someone who forgot the password would have to.
  QVERIFY(QCoro::waitFor(firebase.auth->sendPasswordResetEmail(QStringLiteral("reset@shop.test"))).ok());
  const QString code = firebase.emulator.newestCode(QStringLiteral("reset@shop.test"), "PASSWORD_RESET");
  QVERIFY(!code.isEmpty());

  // What the page behind the e-mail's link does.
  HttpTestClient client;
  const HttpReply reset = client.send(
      "POST",
      QUrl(QStringLiteral("http://") + firebase.emulator.host() +
           QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:resetPassword?key=test-api-key")),
      QByteArray(R"({"oobCode": ")") + code.toLatin1() + R"(", "newPassword": "new-secret-pass"})",
      {{"Content-Type", "application/json"}});
  QCOMPARE(reset.status, 200);

  // The old password must stop working as well as the new one start; checking just the new one
  // would miss a server that accepts both.
  QCOMPARE(QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(QStringLiteral("reset@shop.test"), kPassword))
               .error()
               .code,
           QStringLiteral("wrong-password"));
  QVERIFY(QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(QStringLiteral("reset@shop.test"),
                                                                   QStringLiteral("new-secret-pass")))
              .ok());
}

void FirebaseAuthTest::shouldEndTheSessionOfAnAccountThatIsGone_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("code");
  QTest::newRow("disabled") << "disable" << "user-disabled";
  QTest::newRow("deleted") << "delete" << "user-not-found";
  // The account itself remains here and its tokens alone become invalid, hence a code about the
  // token and not about the user.
  QTest::newRow("tokens revoked, so expired") << "revoke" << "user-token-expired";
}

void FirebaseAuthTest::shouldEndTheSessionOfAnAccountThatIsGone() {
  QFETCH(QString, change);
  QFETCH(QString, code);
  EmulatedFirebase firebase;
  const FirebaseUser user = firebase.signUp(QStringLiteral("gone@shop.test"), kPassword);
  // Waiting 1.1 s is sure to cross a second boundary. A token issued at 10.95 s counts as second
  // 10 and a revocation at 12.05 s as second 12; within the same second the two could not be told
  // apart.
  QTest::qWait(1100);  // the revocation counts whole seconds
  if (change == u"disable") {
    firebase.emulator.disable(user.uid);
  } else if (change == u"delete") {
    firebase.emulator.remove(user.uid);
  } else {
    firebase.emulator.revokeTokens(user.uid);
  }

  // The service has not heard of the change yet. reload asks the server, passes on the refusal and
  // drops the local session, as the check of currentUser shows.
  const auto reloaded = QCoro::waitFor(firebase.auth->reload());
  QCOMPARE(reloaded.error().code, code);
  QCOMPARE(reloaded.error().message, plugins::AuthErrorCodes::messageOf(code));
  QVERIFY(!firebase.auth->currentUser());
  // Signing in again must fail for a disabled or deleted account. Revocation is left out because
  // it hits the tokens and not the account.
  if (change != u"revoke") {
    const auto again = QCoro::waitFor(firebase.auth->signInWithEmailAndPassword(QStringLiteral("gone@shop.test"), kPassword));
    QCOMPARE(again.error().code, change == u"disable" ? QStringLiteral("user-disabled") : QStringLiteral("user-not-found"));
  }
}

void FirebaseAuthTest::shouldTellListenersAboutSignInAndSignOut() {
  EmulatedFirebase firebase;
  QList<std::optional<FirebaseUser>> states;
  // The listener stores each state it is told, with no user meaning signed out. It refers to a
  // local list, which is declared after the fixture and used until the end of the test.
  firebase.auth->addAuthStateListener([&](const std::optional<FirebaseUser>& user) { states.append(user); });
  // A new run with no credential store has no session to restore.
  QTRY_COMPARE(states.size(), 1);
  QVERIFY(!states[0]);

  const FirebaseUser created = firebase.signUp(QStringLiteral("stream@shop.test"));
  // Compared without waiting: listeners must have been told by the time the sign-up call is
  // finished. The same holds for the sign-out below.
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
  QTest::qWait(1100);  // a token of a later second differs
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
  // As long as the wait in the refresh test, so a token fetched anew would differ and be noticed.
  // With the default margin the first one must be reused.
  QTest::qWait(1100);
  const auto second = QCoro::waitFor(firebase.auth->idToken());
  QVERIFY(first.ok());
  QCOMPARE(second.value(), first.value());
}

void FirebaseAuthTest::shouldReportAnUnreachableServerAsANetworkFailure() {
  // Listening briefly makes the system pick a free port. After the close nothing answers there, so
  // a connection is refused at once instead of timing out.
  QTcpServer closed;
  QVERIFY(closed.listen(QHostAddress::LocalHost));
  // Read before the close, because a server that is not listening reports port 0.
  const quint16 port = closed.serverPort();
  closed.close();
  EmulatedFirebase firebase;
  // The variable points at the dead port just while offline is constructed, and gets the
  // emulator's address back before the call. The test thus relies on the service taking its
  // address at construction. The fixture comes first so that its own service has the real address.
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", "127.0.0.1:" + QByteArray::number(port));
  plugins::RestFirebaseAuth offline(firebase.app);
  qputenv("FIREBASE_AUTH_EMULATOR_HOST", firebase.emulator.host().toLatin1());

  const auto result =
      QCoro::waitFor(offline.signInWithEmailAndPassword(QStringLiteral("owner@shop.test"), kPassword));
  QCOMPARE(result.error().code, QStringLiteral("network-request-failed"));
  QCOMPARE(result.error().message, plugins::AuthErrorCodes::messageOf(QStringLiteral("network-request-failed")));
}

void FirebaseAuthTest::shouldRefuseEveryCallBeforeTheAppIsInitialised() {
  // This app never had initializeApp called, so there is no API key or project to use. The calls
  // must end with an error of their own instead of a network failure.
  plugins::RestFirebaseAuth auth(std::make_shared<plugins::DefaultFirebaseApp>());
  QCOMPARE(QCoro::waitFor(auth.signInWithEmailAndPassword(QStringLiteral("a@shop.test"), kPassword)).error().code,
           QStringLiteral("no-app"));
  QCOMPARE(QCoro::waitFor(auth.sendPasswordResetEmail(QStringLiteral("a@shop.test"))).error().code,
           QStringLiteral("no-app"));
}

void FirebaseAuthTest::shouldWriteNoTokenToAnyFile() {
  // The long margin makes idToken fetch a new token, so the search covers a refresh as well as the
  // sign-up.
  EmulatedFirebase firebase(std::chrono::seconds(3601));
  firebase.signUp(QStringLiteral("files@shop.test"), kPassword);
  const auto idToken = QCoro::waitFor(firebase.auth->idToken());
  QVERIFY(idToken.ok());

  // Neither the ID token (a JWT) nor the password may be in any file.
  QDirIterator files(dataFolder_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so binary files can be searched as well without
    // decoding errors.
    const QString content = QString::fromLatin1(file.readAll());
    // Takes the middle part of the token: "aaa.bbb.ccc" gives "bbb". That part carries the claims,
    // and looking for it alone also finds a token stored in pieces.
    QVERIFY2(!content.contains(idToken.value().section(QLatin1Char('.'), 1, 1)), qPrintable(file.fileName()));
    QVERIFY2(!content.contains(kPassword), qPrintable(file.fileName()));
  }
}
