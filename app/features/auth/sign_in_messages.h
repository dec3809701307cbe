#pragma once

#include <optional>

#include "features/auth/auth_error_mapper.h"
#include "features/auth/session/sign_in_outcome.h"

// What the sign-in screen's dialog says about an attempt that did not get in: the
// product's own sentences for each reason, the mapped text of an identity-provider
// error, and the translated titles and messages where the screen's texts are keys.
class SignInMessages {
 public:
  // Not for a signed-in outcome.
  static AuthErrorText of(const SignInOutcome& outcome);

 private:
  static QString refusalMessage(const SignInOutcome& outcome);
  // A failure's own words as users are shown them: known causes get a clearer text.
  static QString failureText(const QString& failure);
  // An error's message, never its code: the code only picks the clearer text of a known cause.
  static QString failureText(const plugins::FirebaseError& error);
  static std::optional<QString> knownCauseText(const QString& failure);
  static AuthErrorText authFailureText(const plugins::FirebaseError& error);
};
