#pragma once

#include <QString>
#include <optional>

#include "firebase_core/firebase_app.h"
#include "services/session/session_profile.h"

// How one sign-in attempt ended: the reason and its data, never a sentence. The sign-in
// screen puts it into words (SignInMessages).
struct SignInOutcome {
  enum class Kind {
    StaffSignedIn,
    OwnerSignedIn,
    Refused,           // see `refusal`
    AuthFailed,        // Firebase Authentication refused: `authError`
    EmailNotVerified,  // a new verification e-mail went to `email`
  };
  enum class Refusal {
    PasswordMismatch,      // the backend's login refused the password
    AccountNotRegistered,  // the backend's login knows no such account
    LoginRefused,          // the backend's login refused for another reason: `detail` holds its words
    NotLinkedToShop,       // a staff account that the backend links to no shop
    ProfileUnavailable,    // the owner's users document could not be read or stamped: `authError`
  };

  Kind kind = Kind::Refused;
  Refusal refusal = Refusal::LoginRefused;
  // The backend's own words for LoginRefused; empty when it gave none.
  QString detail;
  std::optional<plugins::FirebaseError> authError;
  QString email;
  // The session, when signed in.
  std::optional<SessionProfile> profile;

  static SignInOutcome signedIn(Kind kind, SessionProfile profile);
  static SignInOutcome refused(Refusal refusal, QString detail = QString());
  // The owner's users document failed with `error`.
  static SignInOutcome profileUnavailable(plugins::FirebaseError error);
  static SignInOutcome authFailed(plugins::FirebaseError error);
  static SignInOutcome emailNotVerified(QString email);
};
