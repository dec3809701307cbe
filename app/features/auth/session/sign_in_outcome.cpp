#include "features/auth/session/sign_in_outcome.h"

#include <utility>

SignInOutcome SignInOutcome::signedIn(Kind kind, SessionProfile profile) {
  SignInOutcome outcome;
  outcome.kind = kind;
  outcome.profile = std::move(profile);
  return outcome;
}

SignInOutcome SignInOutcome::refused(const QString& failure) {
  static const QString kExceptionPrefix = QStringLiteral("Exception: ");
  QString message = failure.startsWith(kExceptionPrefix) ? failure.mid(kExceptionPrefix.size()) : failure;
  if (message.contains(QStringLiteral("user-not-found")) || message.contains(QStringLiteral("invalid-email"))) {
    message = QStringLiteral("🔍 Account Not Found!\nThere is no registered account matching this email address.");
  } else if (message.contains(QStringLiteral("wrong-password"))) {
    message = QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect.");
  }
  SignInOutcome outcome;
  outcome.kind = Kind::Refused;
  outcome.title = QStringLiteral("sign_in_blocked");
  outcome.message = message;
  return outcome;
}

SignInOutcome SignInOutcome::authFailed(plugins::FirebaseError error) {
  SignInOutcome outcome;
  outcome.kind = Kind::AuthFailed;
  outcome.authError = std::move(error);
  return outcome;
}

SignInOutcome SignInOutcome::emailNotVerified(QString email) {
  SignInOutcome outcome;
  outcome.kind = Kind::EmailNotVerified;
  outcome.email = std::move(email);
  return outcome;
}
