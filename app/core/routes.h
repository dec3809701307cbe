#pragma once

#include <QString>

// The names of the root navigator's routes.
namespace routes {

// The first page: the session gate, which decides between signing in and the home screen.
inline const QString sessionGate = QStringLiteral("/");
inline const QString signIn = QStringLiteral("/sign-in");
inline const QString signUp = QStringLiteral("/sign-up");
inline const QString home = QStringLiteral("/home");

}  // namespace routes
