#pragma once

#include <QCryptographicHash>
#include <QString>

#include <string>

// The Authorization header of a request as the backend's request log shows it: the bearer
// token's SHA-256 in place of the token.
inline std::string loggedBearer(const QString& token)
{
    return "Bearer sha256:" + QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex().toStdString();
}
