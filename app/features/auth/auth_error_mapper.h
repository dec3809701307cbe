#pragma once

#include <QString>

#include "firebase_core/firebase_app.h"

// What the sign-in screen tells the user about a failed attempt.
struct AuthErrorText {
  QString title;
  QString message;
};

// Turns an error of the identity provider into a title and message in plain English,
// by its code alone: the server's own text is not for users. Codes are compared
// exactly; an unknown code is named in the message so a user can quote it to support.
class AuthErrorMapper {
 public:
  static AuthErrorText map(const plugins::FirebaseError& error);
};
