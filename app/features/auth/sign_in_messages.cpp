#include "features/auth/sign_in_messages.h"

#include <QMap>

#include "l10n/localizer.h"

AuthErrorText SignInMessages::of(const SignInOutcome& outcome) {
  switch (outcome.kind) {
    case SignInOutcome::Kind::AuthFailed:
      return authFailureText(outcome.authError.value_or(plugins::FirebaseError()));
    case SignInOutcome::Kind::EmailNotVerified:
      return {l10n::text("email_not_verified"),
              l10n::text("verify_email_msg", QMap<QString, QString>{{QStringLiteral("email"), outcome.email}})};
    case SignInOutcome::Kind::Refused:
    case SignInOutcome::Kind::StaffSignedIn:
    case SignInOutcome::Kind::OwnerSignedIn:
      break;
  }
  return {l10n::text("sign_in_blocked"), refusalMessage(outcome)};
}

QString SignInMessages::refusalMessage(const SignInOutcome& outcome) {
  using Refusal = SignInOutcome::Refusal;
  switch (outcome.refusal) {
    case Refusal::PasswordMismatch:
      return QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect. Please try again.");
    case Refusal::AccountNotRegistered:
      return QStringLiteral("🔍 Account Not Found!\nThis email is not registered in our system.");
    case Refusal::NotLinkedToShop:
      return failureText(QStringLiteral(
          "This staff account is not linked to a shop. Please contact your shop owner or Zelvano Zoduza support."));
    case Refusal::ProfileUnavailable: {
      const plugins::FirebaseError error = outcome.authError.value_or(plugins::FirebaseError());
      return failureText(error.code + QStringLiteral(": ") + error.message);
    }
    case Refusal::LoginRefused:
      break;
  }
  return failureText(outcome.detail.isEmpty() ? QStringLiteral("Authentication rejected.") : outcome.detail);
}

QString SignInMessages::failureText(const QString& failure) {
  static const QString kExceptionPrefix = QStringLiteral("Exception: ");
  const QString message = failure.startsWith(kExceptionPrefix) ? failure.mid(kExceptionPrefix.size()) : failure;
  if (message.contains(QStringLiteral("user-not-found")) || message.contains(QStringLiteral("invalid-email"))) {
    return QStringLiteral("🔍 Account Not Found!\nThere is no registered account matching this email address.");
  }
  if (message.contains(QStringLiteral("wrong-password"))) {
    return QStringLiteral("❌ Password Mismatch!\nThe password you entered is incorrect.");
  }
  return message;
}

// The mapper names every code it knows; the fallbacks cover an error that reaches the
// screen with no words at all.
AuthErrorText SignInMessages::authFailureText(const plugins::FirebaseError& error) {
  AuthErrorText text = AuthErrorMapper::map(error);
  if (text.title.isEmpty()) {
    text.title = QStringLiteral("Login Failed");
  }
  if (text.message.isEmpty()) {
    text.message = error.message.isEmpty() ? QStringLiteral("Authentication runtime error.") : error.message;
  }
  return text;
}
