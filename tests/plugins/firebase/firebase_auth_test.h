#pragma once

#include <QObject>
#include <QString>

// Firebase Authentication against the local backend's emulator paths.
class FirebaseAuthTest : public QObject {
  Q_OBJECT

 public:
  // `dataFolder` holds every per-user folder of this test program.
  explicit FirebaseAuthTest(QString dataFolder) : dataFolder_(std::move(dataFolder)) {}

 private slots:
  void shouldSignUpAndSignInWithTheRightPassword();
  void shouldRefuseWithTheClientCode_data();
  void shouldRefuseWithTheClientCode();
  void shouldSeeTheVerifiedEmailAfterReload();
  void shouldRecordVerificationAndResetEmails();
  void shouldTellListenersAboutSignInAndSignOut();
  void shouldRefreshTheIdTokenBeforeItExpires();
  void shouldKeepTheIdTokenWhileItIsFresh();
  void shouldReportAnUnreachableServerAsANetworkFailure();
  void shouldRefuseEveryCallBeforeTheAppIsInitialised();
  void shouldWriteNoTokenToAnyFile();

 private:
  QString dataFolder_;
};
