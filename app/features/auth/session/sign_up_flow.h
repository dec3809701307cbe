#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "features/auth/session/sign_up_outcome.h"

namespace plugins {
class FirebaseAuth;
class Firestore;
}  // namespace plugins

// Registers a new shop owner: an e-mail-and-password account at the identity provider
// (which signs it in), the owner's profile document in "users", written whole, and the
// verification e-mail. Nothing goes to the shop backend: the owner's record there is
// made at the first sign-in. The password goes to the provider only.
class SignUpFlow {
 public:
  using Json = nlohmann::ordered_json;

  SignUpFlow(plugins::FirebaseAuth& auth, plugins::Firestore& firestore);

  // `profile` is the whole users document of the new owner (SignUpForm::profileDocument).
  QCoro::Task<SignUpOutcome> signUp(QString email, QString password, Json profile);

 private:
  plugins::FirebaseAuth& auth_;
  plugins::Firestore& firestore_;
};
