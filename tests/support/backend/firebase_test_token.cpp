/*
 * Builds a token in JWT form: header and claims as base64url JSON, then the signature, joined by
 * dots. Nothing is signed here; the signature is appended as given.
 */
#include "firebase_test_token.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace {

QByteArray part(const nlohmann::ordered_json& json)
{
    return QByteArray::fromStdString(json.dump()).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

QString FirebaseTestToken::text() const
{
    // One clock reading serves all times, so the gap between "iat" and "exp" is exactly expiresIn
    // - issuedIn. A negative offset lies in the past.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const std::string project = projectId.toStdString();
    const nlohmann::ordered_json header {{"alg", algorithm.toStdString()}, {"typ", "JWT"}};
    const nlohmann::ordered_json claims {{"email", userId.toStdString() + "@shop.test"}, {"email_verified", true},
        {"auth_time", now + issuedIn.count()}, {"user_id", userId.toStdString()},
        {"firebase", {{"identities", {{"email", {userId.toStdString() + "@shop.test"}}}}, {"sign_in_provider", "password"}}},
        {"iat", now + issuedIn.count()}, {"exp", now + expiresIn.count()}, {"aud", project},
        {"iss", "https://securetoken.google.com/" + project}, {"sub", userId.toStdString()}};
    return QString::fromLatin1(part(header) + '.' + part(claims) + '.') + signature;
}
