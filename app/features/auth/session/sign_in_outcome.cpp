/*
 * Builds each kind of outcome with just the fields that belong to it, leaving the others at their
 * defaults, so readers must look at the kind before the data.
 */
#include "features/auth/session/sign_in_outcome.h"

#include <utility>

SignInOutcome SignInOutcome::signedIn(Kind kind, SessionProfile profile) {
  SignInOutcome outcome;
  outcome.kind = kind;
  outcome.profile = std::move(profile);
  return outcome;
}

SignInOutcome SignInOutcome::refused(Refusal refusal, QString detail) {
  SignInOutcome outcome;
  outcome.kind = Kind::Refused;
  outcome.refusal = refusal;
  outcome.detail = std::move(detail);
  return outcome;
}

SignInOutcome SignInOutcome::profileUnavailable(plugins::FirebaseError error) {
  // Built on refused(), so its kind is Refused and not AuthFailed, although both carry an
  // authError.
  SignInOutcome outcome = refused(Refusal::ProfileUnavailable);
  outcome.authError = std::move(error);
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
