#include "auth_error_codes.h"

#include <QHash>

namespace plugins {

QString AuthErrorCodes::fromServerMessage(const QString& message) {
  static const QHash<QString, QString> codes = {
      {QStringLiteral("INVALID_LOGIN_CREDENTIALS"), QStringLiteral("invalid-credential")},
      {QStringLiteral("EMAIL_NOT_FOUND"), QStringLiteral("user-not-found")},
      {QStringLiteral("USER_NOT_FOUND"), QStringLiteral("user-not-found")},
      {QStringLiteral("INVALID_PASSWORD"), QStringLiteral("wrong-password")},
      {QStringLiteral("USER_DISABLED"), QStringLiteral("user-disabled")},
      {QStringLiteral("EMAIL_EXISTS"), QStringLiteral("email-already-in-use")},
      {QStringLiteral("WEAK_PASSWORD"), QStringLiteral("weak-password")},
      {QStringLiteral("TOO_MANY_ATTEMPTS_TRY_LATER"), QStringLiteral("too-many-requests")},
      {QStringLiteral("INVALID_EMAIL"), QStringLiteral("invalid-email")},
      {QStringLiteral("MISSING_PASSWORD"), QStringLiteral("missing-password")},
      {QStringLiteral("OPERATION_NOT_ALLOWED"), QStringLiteral("operation-not-allowed")},
      {QStringLiteral("TOKEN_EXPIRED"), QStringLiteral("user-token-expired")},
      {QStringLiteral("INVALID_REFRESH_TOKEN"), QStringLiteral("invalid-user-token")},
      {QStringLiteral("INVALID_ID_TOKEN"), QStringLiteral("invalid-user-token")},
  };
  // The server may follow the code with " : " and a description.
  const QString code = message.section(QLatin1Char(':'), 0, 0).trimmed();
  return codes.value(code, QStringLiteral("internal-error"));
}

}  // namespace plugins
