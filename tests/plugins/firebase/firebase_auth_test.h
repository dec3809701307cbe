/*
 * Declares a Qt Test class whose private slots QTest::qExec runs one by one, in the order they are
 * declared. The folder path given to the constructor stays with the object for its whole life.
 */
#pragma once

#include <QObject>
#include <QString>

// Firebase Authentication against Firebase's own Authentication emulator.
class FirebaseAuthTest : public QObject {
  Q_OBJECT

 public:
  // `dataFolder` holds every per-user folder of this test program.
  explicit FirebaseAuthTest(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

 private slots:
  void shouldSignUpAndSignInWithTheRightPassword();
  // Qt Test finds this table by name: `_data` after the name of the slot it feeds.
  void shouldRefuseWithTheClientCodeAndItsSentence_data();
  void shouldRefuseWithTheClientCodeAndItsSentence();
  void shouldVerifyTheEmailWithTheCodeItWasSent();
  void shouldSetANewPasswordWithTheResetCode();
  void shouldEndTheSessionOfAnAccountThatIsGone_data();
  void shouldEndTheSessionOfAnAccountThatIsGone();
  void shouldTellListenersAboutSignInAndSignOut();
  void shouldRefreshTheIdTokenBeforeItExpires();
  void shouldKeepTheIdTokenWhileItIsFresh();
  void shouldReportAnUnreachableServerAsANetworkFailure();
  void shouldRefuseEveryCallBeforeTheAppIsInitialised();
  void shouldWriteNoTokenToAnyFile();

 private:
  QString dataFolder_;
};
