#pragma once

#include <QString>
#include <optional>

#include "services/session/session_profile.h"
#include "firebase_core/firebase_app.h"

// How one sign-in attempt ended, and what the sign-in screen shows for it.
struct SignInOutcome {
  enum class Kind {
    StaffSignedIn,
    OwnerSignedIn,
    Refused,           // show `title` (a translation key) and `message` (plain English)
    AuthFailed,        // show what AuthErrorMapper makes of `authError`
    EmailNotVerified,  // a new verification e-mail went to `email`
  };

  Kind kind = Kind::Refused;
  QString title;
  QString message;
  std::optional<plugins::FirebaseError> authError;
  QString email;
  // The session, when signed in.
  std::optional<SessionProfile> profile;

  static SignInOutcome signedIn(Kind kind, SessionProfile profile);
  // The failure's text as users are shown it: known causes get a clearer text.
  static SignInOutcome refused(const QString& failure);
  static SignInOutcome authFailed(plugins::FirebaseError error);
  static SignInOutcome emailNotVerified(QString email);
};
