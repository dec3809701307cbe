/*
 * Carries out one JSON request over Qt's network manager and turns whatever comes back into an
 * ApiResult. The request gets its headers and the session's token, then the coroutine awaits the
 * reply. A reply with a status is sorted by that status and its body; one without a status becomes
 * an error whose kind comes from Qt's error code. The manager serves all of a client's requests,
 * while each reply belongs to the coroutine awaiting it.
 */
#include "services/http/json_http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <qcoro/qcoronetworkreply.h>

#include "core/json_values.h"
#include "plugins/json_depth.h"
#include "services/http/session_token.h"

namespace {

using Json = nlohmann::ordered_json;

// Deletion waits for the event loop, because the coroutine may resume from inside one of the
// reply's own signals, where deleting it at once could crash.
struct ReplyDeleter {
  void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Null for an empty body; nothing when the body is not JSON.
std::optional<Json> decode(const QByteArray& bytes) {
  if (bytes.trimmed().isEmpty()) {
    return Json();
  }
  // Nested deeper than the limit counts as not JSON: copying it would end the program.
  Json parsed = plugins::parseOutsideJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (parsed.is_discarded()) {
    return std::nullopt;
  }
  return parsed;
}

// Text that is not valid UTF-8 is repaired, so that the body can always be written out again.
Json textOf(const QByteArray& bytes) { return QString::fromUtf8(bytes).toStdString(); }

ApiResult fromAnswer(int status, QByteArray bytes, const QUrl& url, const JsonHttpClient::Call& call) {
  // Only a 2xx body is left undecoded; an error's body is still parsed, so callers can inspect its
  // fields.
  if (!call.decodeJson && status >= 200 && status <= 299) {
    ApiResponse undecoded{status, Json(), url};
    undecoded.jsonBytes = std::move(bytes);
    return undecoded;
  }
  std::optional<Json> body = decode(bytes);
  if (status < 200 || status > 299) {
    return ApiError{ApiError::Kind::Http, status, body ? std::move(*body) : textOf(bytes),
                    QStringLiteral("HTTP %1").arg(status)};
  }
  // Accepted whatever its body: a write the backend took must never be sent again.
  if (!body) {
    return ApiResponse{status, textOf(bytes), url, true};
  }
  ApiResponse response{status, std::move(*body), url};
  // An empty body or a literal null leaves jsonBytes empty, which a cached read takes as nothing
  // to store.
  if (call.keepJsonBytes && !response.body.is_null()) {
    response.jsonBytes = std::move(bytes);
  }
  return response;
}

ApiError::Kind kindOf(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::TimeoutError:
    // Only the time limits abort a reply.
    case QNetworkReply::OperationCanceledError:
      return ApiError::Kind::Timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
      return ApiError::Kind::Connection;
    default:
      return ApiError::Kind::Other;
  }
}

}  // namespace

JsonHttpClient::JsonHttpClient(QUrl baseUrl)
    : baseUrl_(std::move(baseUrl)), manager_(std::make_unique<QNetworkAccessManager>()) {}

JsonHttpClient::~JsonHttpClient() = default;

// Joins texts, so a path in the base survives: with a base ending in "/v1/", both "items" and
// "/items" end in "/v1/items".
QUrl JsonHttpClient::resolve(const QString& urlOrPath) const {
  const QUrl given(urlOrPath);
  if (!given.scheme().isEmpty()) {
    return given;
  }
  QString base = baseUrl_.toString(QUrl::FullyEncoded);
  while (base.endsWith(QLatin1Char('/'))) {
    base.chop(1);
  }
  const QString separator = urlOrPath.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
  return QUrl(base + separator + urlOrPath);
}

QCoro::Task<ApiResult> JsonHttpClient::send(Call call) {
  QNetworkRequest request(call.url);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Accept", "application/json");
  if (const QString token = SessionToken::current(); !token.isEmpty()) {
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
  }
  // Set after the defaults, so a call's header replaces one of the same name.
  for (const auto& [name, value] : call.headers) {
    request.setRawHeader(name, value);
  }
  // A redirect is not followed: a 302 comes back as its own status and ends as an Http error.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  // This limit restarts whenever bytes move, so a slow but steady transfer may outlast it; the
  // whole-request limit below does not restart.
  if (call.limit == Call::Limit::Idle) {
    request.setTransferTimeout(static_cast<int>(call.timeLimit.count()));
  }

  const QByteArray payload = call.body ? QByteArray::fromStdString(json_values::text(*call.body)) : QByteArray();
  QNetworkReply* started = manager_->sendCustomRequest(request, call.method, payload);
  const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(started);
  if (call.limit == Call::Limit::WholeRequest && call.timeLimit.count() > 0) {
    // The reply is the timer's context, so the abort is dropped once the reply is destroyed.
    QTimer::singleShot(call.timeLimit, started, [started] { started->abort(); });
  }
  co_await reply.get();

  // Checked before the error code, because Qt also reports an error for a 404 or 500.
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.isValid()) {
    co_return fromAnswer(status.toInt(), reply->readAll(), call.url, call);
  }
  ApiError failure{kindOf(reply->error()), std::nullopt, Json(), reply->errorString()};
  failure.brokenOffByBackend = reply->error() == QNetworkReply::RemoteHostClosedError;
  co_return failure;
}
