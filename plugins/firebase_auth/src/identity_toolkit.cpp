/*
 * Builds the REST requests for accounts and tokens and turns each reply into JSON or an SDK error.
 * The account calls go through accounts(), which posts a JSON body, while refresh() posts a form
 * to the token host. Both paths end in toResult(), so callers see the same errors whichever host
 * answered. The calls share one network manager, so this object must outlive the tasks it hands
 * out.
 */
#include "identity_toolkit.h"

#include <QDebug>
#include <QUrlQuery>

#include "auth_error_codes.h"
#include "json_exchange.h"

namespace plugins {

namespace {

const QString kIdentityHost = QStringLiteral("identitytoolkit.googleapis.com");
const QString kTokenHost = QStringLiteral("securetoken.googleapis.com");

// The emulators serve each Google host under a path named after it.
QUrl serviceUrl(const ServiceEndpoint& endpoint, const QString& host, const QString& path, const QString& apiKey) {
  QUrl url = endpoint.url((endpoint.usesEmulator() ? QStringLiteral("/") + host : QString()) + path);
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("key"), QString::fromLatin1(QUrl::toPercentEncoding(apiKey)));
  url.setQuery(query);
  return url;
}

// Sorts a reply into three cases: no HTTP status is a network failure, a status outside 200 to 299
// or a body that is no object is a server error, and the rest is the answer. Callers can therefore
// look up members of a successful result without checking that it is an object.
FirebaseResult<nlohmann::ordered_json> toResult(const JsonReply& reply) {
  if (!reply.answered()) {
    qInfo().noquote() << "Firebase Authentication could not be reached:" << reply.transportError;
    const QString code = QStringLiteral("network-request-failed");
    return FirebaseError{code, AuthErrorCodes::messageOf(code)};
  }
  if (!reply.succeeded() || !reply.body.is_object()) {
    return AuthErrorCodes::fromServerMessage(reply.errorMessage());
  }
  return reply.body;
}

}  // namespace

// Both endpoints read the same variable, so one emulator stands in for both hosts and the path
// tells them apart.
IdentityToolkit::IdentityToolkit()
    : identityEndpoint_("FIREBASE_AUTH_EMULATOR_HOST", kIdentityHost),
      tokenEndpoint_("FIREBASE_AUTH_EMULATOR_HOST", kTokenHost) {}

// The parameters are taken by value because the coroutine still uses them after it has suspended,
// when the caller's own may be gone.
QCoro::Task<FirebaseResult<nlohmann::ordered_json>> IdentityToolkit::accounts(QString operation, QString apiKey,
                                                                              nlohmann::ordered_json body) {
  const QNetworkRequest request(
      serviceUrl(identityEndpoint_, kIdentityHost, QStringLiteral("/v1/accounts:") + operation, apiKey));
  const JsonReply reply = co_await JsonExchange::send(network_, "POST", request, std::move(body));
  co_return toResult(reply);
}

QCoro::Task<FirebaseResult<nlohmann::ordered_json>> IdentityToolkit::signInWithPassword(QString apiKey, QString email,
                                                                                        QString password) {
  nlohmann::ordered_json body = {
      {"email", email.toStdString()}, {"password", password.toStdString()}, {"returnSecureToken", true}};
  co_return co_await accounts(QStringLiteral("signInWithPassword"), apiKey, std::move(body));
}

QCoro::Task<FirebaseResult<nlohmann::ordered_json>> IdentityToolkit::signUp(QString apiKey, QString email,
                                                                            QString password) {
  nlohmann::ordered_json body = {
      {"email", email.toStdString()}, {"password", password.toStdString()}, {"returnSecureToken", true}};
  co_return co_await accounts(QStringLiteral("signUp"), apiKey, std::move(body));
}

QCoro::Task<FirebaseResult<nlohmann::ordered_json>> IdentityToolkit::lookup(QString apiKey, QString idToken) {
  nlohmann::ordered_json body = {{"idToken", idToken.toStdString()}};
  co_return co_await accounts(QStringLiteral("lookup"), apiKey, std::move(body));
}

// Only success or the error matters here; the body of a successful answer is dropped.
QCoro::Task<FirebaseStatus> IdentityToolkit::sendOobCode(QString apiKey, nlohmann::ordered_json request) {
  const auto result = co_await accounts(QStringLiteral("sendOobCode"), apiKey, std::move(request));
  if (!result.ok()) {
    co_return result.error();
  }
  co_return {};
}

QCoro::Task<FirebaseResult<nlohmann::ordered_json>> IdentityToolkit::refresh(QString apiKey, QString refreshToken) {
  QNetworkRequest request(serviceUrl(tokenEndpoint_, kTokenHost, QStringLiteral("/v1/token"), apiKey));
  // The Secure Token API takes a form body.
  QUrlQuery form;
  form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("refresh_token"));
  // Encoded beforehand so that a "+" in the token survives the form: "a+b" is sent as "a%2Bb".
  form.addQueryItem(QStringLiteral("refresh_token"), QString::fromLatin1(QUrl::toPercentEncoding(refreshToken)));
  const JsonReply reply = co_await JsonExchange::postForm(network_, request, form);
  co_return toResult(reply);
}

}  // namespace plugins
