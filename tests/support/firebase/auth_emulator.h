#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include "http_test_client.h"

// Firebase's own Authentication emulator of this test run, which the CTest fixture
// "auth_emulator" starts before the tests that need it and stops after them. Made in a
// test program before any Authentication service, it points FIREBASE_AUTH_EMULATOR_HOST
// at the emulator; its other calls go to the emulator's admin routes
// ("Authorization: Bearer owner"). A call that fails fails the current test.
class AuthEmulator {
 public:
  using Json = nlohmann::ordered_json;

  AuthEmulator();

  // "127.0.0.1:<port>"; empty when the emulator is not running.
  const QString& host() const { return host_; }
  // The project the emulator serves: the build's.
  static QString projectId();

  // No account but the demo accounts, and e-mail enumeration protection off, as the
  // emulator starts.
  void reset();
  void setEmailEnumerationProtection(bool on);
  // The e-mails sent since the last reset: [{"email", "requestType", "oobCode", ...}],
  // oldest first.
  Json oobCodes();
  // The newest code of that kind sent to `email`; empty when none was.
  QString newestCode(const QString& email, const char* requestType);
  // Applies the newest verification code sent to `email`, as following the e-mail's link does.
  void applyVerificationCode(const QString& email);
  // Sends `email` a verification e-mail for the signed-in account of `idToken`, then applies it.
  void verifyEmail(const QString& email, const QString& idToken);
  void disable(const QString& userId);
  void remove(const QString& userId);
  // Every ID token issued to the user so far stops working.
  void revokeTokens(const QString& userId);

 private:
  Json admin(const QByteArray& method, const QString& path, const Json& body = nullptr);
  Json call(const QString& path, const Json& body);

  QString host_;
  HttpTestClient client_;
  // The codes sent before the last reset, which the emulator keeps.
  QSet<QString> codesBeforeReset_;
};
