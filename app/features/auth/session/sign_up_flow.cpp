/*
 * Registers an owner in three dependent steps: the Firebase account, its users document, then the
 * verification e-mail. The first failure ends the run, and its reason tells how far it got.
 */
#include "features/auth/session/sign_up_flow.h"

#include <utility>

#include "cloud_firestore/firestore.h"
#include "features/auth/session/session_services.h"
#include "firebase_auth/firebase_auth.h"

namespace {

SignUpOutcome failed(SignUpOutcome::Reason reason, const plugins::FirebaseError& error) {
  return SignUpOutcome{reason, error.message};
}

}  // namespace

SignUpFlow::SignUpFlow(plugins::FirebaseAuth& auth, plugins::Firestore& firestore)
    : auth_(auth), firestore_(firestore) {}

QCoro::Task<SignUpOutcome> SignUpFlow::signUp(QString email, QString password, Json profile) {
  using Reason = SignUpOutcome::Reason;
  QCoro::Task<plugins::FirebaseResult<plugins::FirebaseUser>> creating =
      auth_.createUserWithEmailAndPassword(email, password);
  const plugins::FirebaseResult<plugins::FirebaseUser> created = co_await creating;
  if (!created.ok()) {
    co_return failed(Reason::AccountRefused, created.error());
  }
  // The document is keyed by the new account's uid, the key under which a later sign-in looks it
  // up.
  QCoro::Task<plugins::FirebaseStatus> writing =
      firestore_.setDocument(SessionServices::kUsersCollection, created.value().uid, std::move(profile), false);
  const plugins::FirebaseStatus written = co_await writing;
  if (!written.ok()) {
    // The account already exists at this point and is not removed, so signing up again with the
    // same e-mail would be refused by Firebase.
    co_return failed(Reason::ProfileNotWritten, written.error());
  }
  QCoro::Task<plugins::FirebaseStatus> sending = auth_.sendEmailVerification();
  const plugins::FirebaseStatus sent = co_await sending;
  if (!sent.ok()) {
    co_return failed(Reason::VerificationNotSent, sent.error());
  }
  co_return SignUpOutcome{Reason::Created, QString()};
}
