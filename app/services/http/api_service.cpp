#include "services/http/api_service.h"

#include <array>
#include <utility>

#include <QDateTime>
#include <QUrlQuery>

#include "core/app_config.h"
#include "core/json_values.h"
#include "core/log_line.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_url.h"
#include "services/http/in_progress_answer.h"
#include "services/http/response_cache.h"
#include "services/http/session_token.h"
#include "services/http/write_hooks.h"
#include "services/outbox/offline_queue.h"

namespace {

using Json = nlohmann::ordered_json;

struct IdentityValue {
  const SettingsKey<QString>* setting;
  const char* header;
  const char* queryName;
};

// The acting user, account type and terminal, as headers of live requests and as the
// query parameters of a deletion, in this order.
constexpr std::array<IdentityValue, 3> kIdentity{{
    {&keys::uid, "X-Actor-Id", "actor_id"},
    {&keys::accountType, "X-Account-Type", "account_type"},
    {&keys::deviceId, "X-Terminal-Id", "terminal_id"},
}};


Json acknowledgementOf(const QString& message) {
  return Json{{"success", true}, {"message", message.toStdString()}, {"offline", true}};
}

bool isSessionRefusal(const ApiResult& result) {
  return !result.ok() && result.error().kind == ApiError::Kind::Http && result.error().status == 401;
}

// Answers that a later attempt of the same write may get past.
bool isTransient(const ApiError& error) {
  const int status = error.status.value_or(0);
  return status >= 500 || status == 408 || status == 429 || isInProgressAnswer(error.body);
}

// Hands an undecoded answer to the caller's reader. What it finds no JSON counts as an
// answer in text, and only a value that is not null keeps its bytes for the cache.
void readAnswer(ApiResponse& response, const ApiService::TextReader& read) {
  const JsonTextKind kind =
      response.jsonBytes.trimmed().isEmpty() ? JsonTextKind::Null : read(QByteArrayView(response.jsonBytes));
  if (kind == JsonTextKind::NotJson) {
    response.textBody = true;
    response.body = QString::fromUtf8(response.jsonBytes).toStdString();
  }
  if (kind != JsonTextKind::Object && kind != JsonTextKind::OtherValue) {
    response.jsonBytes.clear();
  }
}

// The copy kept of an earlier answer: decoded, or handed to the caller's reader.
std::optional<ApiResponse> cachedAnswer(const QString& key, const QUrl& target, const ApiService::TextReader& read) {
  if (read) {
    if (!ResponseCache::read(key, read)) {
      return std::nullopt;
    }
    ApiResponse answer{200, Json(), target};
    answer.fromCache = true;
    return answer;
  }
  std::optional<Json> cached = ResponseCache::find(key);
  if (!cached) {
    return std::nullopt;
  }
  ApiResponse answer{200, std::move(*cached), target};
  answer.fromCache = true;
  return answer;
}

QString queryText(const Json& value) {
  return QString::fromStdString(value.is_string() ? value.get<std::string>() : json_values::text(value));
}

}  // namespace

void ApiService::addWriteHook(const QString& name, WriteHook hook) { WriteHooks::add(name, std::move(hook)); }

ApiService& ApiService::shared() {
  // Never destroyed: its network manager must not outlive the application object.
  static ApiService* const service = new ApiService();
  return *service;
}

ApiService::ApiService() : ApiService(TimeLimits{}) {}

ApiService::ApiService(TimeLimits limits) : limits_(limits), http_(AppConfig::apiBaseUrl()) {}

QCoro::Task<ApiResult> ApiService::get(QString url, Json params) {
  return cachedRead(std::move(url), std::move(params), nullptr);
}

QCoro::Task<ApiResult> ApiService::getText(QString url, Json params, TextReader read) {
  return cachedRead(std::move(url), std::move(params), std::move(read));
}

QCoro::Task<ApiResult> ApiService::cachedRead(QString url, Json params, TextReader read) {
  const QString key = ResponseCache::keyOf(url, params);
  const QUrl target = withQuery(url, params);
  JsonHttpClient::Call call{"GET", target, std::nullopt, identityHeaders(), limits_.live};
  call.keepJsonBytes = true;
  call.decodeJson = !read;
  QCoro::Task<ApiResult> sending = send(std::move(call));
  ApiResult result = co_await sending;
  if (result.ok() && read) {
    readAnswer(result.value(), read);
  }
  // A read answered with text holds no data for the screens (a proxy's page, say): the
  // cached copy serves better, and the text never replaces it.
  if (result.ok() && !result.value().textBody) {
    ApiResponse& response = result.value();
    // Kept only with a value that is not null.
    if (response.status == 200 && !response.jsonBytes.isEmpty()) {
      // Stored as the backend wrote it: writing the parsed body out again cost more than
      // the write itself. The caller reads the body; the bytes were for the cache alone.
      ResponseCache::store(key, response.jsonBytes);
      response.jsonBytes.clear();
    }
    co_return result;
  }
  if (!result.ok() && result.error().kind == ApiError::Kind::Http && result.error().status == 404) {
    co_return result;
  }
  if (!result.ok() && result.error().kind == ApiError::Kind::Http && result.error().status == 403) {
    // A right taken away: what the cache kept under it must not keep showing.
    ResponseCache::remove(key);
    co_return result;
  }
  const bool refused = isSessionRefusal(result);
  // Reached but with nothing usable (a 5xx, a text answer, a connection broken off): the
  // backend failed, which staff must not take for their network being down.
  const bool serverFailed = !refused && (result.ok() || result.error().reachedBackend());
  if (refused) {
    logLine(QStringLiteral("🔒 Sign-in refused for GET ") + url + QStringLiteral(" (HTTP 401): the sign-in must be renewed"));
  } else {
    const QString failure = result.ok()
                                ? QStringLiteral("HTTP %1 with an answer that is not JSON").arg(result.value().status)
                                : result.error().message;
    logLine(QStringLiteral("📡 Offline Mode Notice for GET ") + url + QStringLiteral(": ") + failure);
  }
  if (std::optional<ApiResponse> cached = cachedAnswer(key, target, read)) {
    logLine(QStringLiteral("📦 [Offline Cache Hit] Returning cached data for ") + url);
    co_return std::move(*cached);
  }
  co_return ApiResponse{200,
                        Json{{"data", Json::array()},
                             {"success", true},
                             {"offline", true},
                             {"message", "Operating in offline mode"}},
                        target, false, refused, serverFailed};
}

QCoro::Task<ApiResult> ApiService::getLive(QString url, Json params) {
  return send({"GET", withQuery(url, params), std::nullopt, identityHeaders(), limits_.live});
}

QUrl ApiService::withQuery(const QString& url, const Json& params) const {
  QUrl target = resolve(url);
  if (params.is_object()) {
    QUrlQuery query(target);
    for (const auto& [name, value] : params.items()) {
      const QString key = QString::fromStdString(name);
      if (value.is_null()) {
        ApiUrl::setBareName(query, key);
      } else {
        ApiUrl::setQueryValue(query, key, queryText(value));
      }
    }
    target.setQuery(query);
  }
  return target;
}

QCoro::Task<ApiResult> ApiService::post(QString url, Json body, std::optional<QString> idempotencyKey) {
  return write("POST", std::move(url), std::move(body), std::move(idempotencyKey),
               QStringLiteral("Saved locally for offline sync"));
}

QCoro::Task<ApiResult> ApiService::put(QString url, Json body, std::optional<QString> idempotencyKey) {
  return write("PUT", std::move(url), std::move(body), std::move(idempotencyKey),
               QStringLiteral("Updated locally for offline sync"));
}

QCoro::Task<ApiResult> ApiService::patch(QString url, Json body, std::optional<QString> idempotencyKey) {
  return write("PATCH", std::move(url), std::move(body), std::move(idempotencyKey),
               QStringLiteral("Patched locally for offline sync"));
}

QCoro::Task<ApiResult> ApiService::write(QByteArray method, QString url, Json body,
                                         std::optional<QString> idempotencyKey, QString acknowledgement) {
  const bool keepable = mayKeepOffline(url, body);
  const QString key = idempotencyKey ? *idempotencyKey : OfflineQueue::newIdempotencyKey();
  const QUrl target = resolve(url);
  QCoro::Task<Json> stamping = WriteHooks::beforeWrite(QString::fromLatin1(method), url, std::move(body), key);
  const Json sent = co_await std::move(stamping);
  JsonHttpClient::Headers headers = identityHeaders();
  if (keepable) {
    headers.append({"Idempotency-Key", key.toUtf8()});
  }
  QCoro::Task<ApiResult> sending = send({method, target, sent, headers, limits_.live});
  const ApiResult result = co_await sending;
  if (result.ok()) {
    WriteHooks::afterLive(key, result.value());
    co_return result;
  }
  const ApiError& error = result.error();
  if (error.kind == ApiError::Kind::Http && !isTransient(error)) {
    WriteHooks::afterRejection(key);
    ApiError refused = error;
    refused.sentBody = sent;
    co_return refused;
  }
  if (!keepable) {
    co_return result;
  }
  logLine(QStringLiteral("📡 Offline Mode Notice for %1 %2: %3").arg(QString::fromLatin1(method), url, error.message));
  if (!OfflineQueue::enqueue(sent, target.toString(QUrl::FullyEncoded), key, QString::fromLatin1(method))) {
    // Not kept either: the caller must learn that the write went nowhere.
    co_return result;
  }
  co_return ApiResponse{200, acknowledgementOf(acknowledgement), target};
}

QCoro::Task<ApiResult> ApiService::remove(QString url, std::optional<QString> reasonCode,
                                          std::optional<QString> reasonNote) {
  QUrl target = withActor(resolve(url));
  if (reasonCode) {
    QUrlQuery query(target);
    ApiUrl::setQueryValue(query, QStringLiteral("reason_code"), *reasonCode);
    if (reasonNote && !reasonNote->trimmed().isEmpty()) {
      ApiUrl::setQueryValue(query, QStringLiteral("reason_note"), reasonNote->trimmed());
    }
    target.setQuery(query);
  }
  QCoro::Task<ApiResult> sending = send({"DELETE", target, std::nullopt, identityHeaders(), limits_.live});
  const ApiResult result = co_await sending;
  if (result.ok()) {
    QCoro::Task<> told = WriteHooks::afterDelete(url, result.value());
    co_await std::move(told);
    co_return result;
  }
  if (result.error().kind == ApiError::Kind::Http) {
    co_return result;
  }
  logLine(QStringLiteral("📡 Offline Mode Notice for DELETE ") + url + QStringLiteral(": ") + result.error().message);
  ApiError unreachable = result.error();
  unreachable.message = QStringLiteral("The backend could not be reached, so nothing was deleted (%1)").arg(unreachable.message);
  co_return unreachable;
}

QCoro::Task<ApiResult> ApiService::sendQueued(Json body, QString url, QString idempotencyKey, QString method,
                                              std::optional<qint64> queuedAtMsecs) {
  const QDateTime queuedAt =
      queuedAtMsecs ? QDateTime::fromMSecsSinceEpoch(*queuedAtMsecs, Qt::UTC) : QDateTime::currentDateTimeUtc();
  const JsonHttpClient::Headers headers{
      {"Idempotency-Key", idempotencyKey.toUtf8()},
      {"X-Queued-At", queuedAt.toString(Qt::ISODateWithMs).toLatin1()},
      // A replay sends hundreds of writes whose answers are a few bytes each: compressing
      // every one costs the server more than it saves, and held a replay to half its pace.
      {"Accept-Encoding", "identity"},
  };
  QCoro::Task<ApiResult> sending =
      send({method.toUpper().toLatin1(), resolve(url), std::move(body), headers, limits_.replay});
  co_return co_await sending;
}

bool ApiService::isOfflineAck(const ApiResponse& response) {
  const Json& body = response.body;
  return body.is_object() && body.contains("offline") && body["offline"] == true;
}

bool ApiService::mayKeepOffline(const QString& url, const Json& body) {
  if (checksTypedCredentials(url) || changesRights(url, body)) {
    return false;
  }
  return !(body.is_object() && (body.contains("password") || body.contains("pin")));
}

bool ApiService::changesRights(const QString& url, const Json& body) {
  // A staff login's record or a till policy reported as saved while it waits in the
  // outbox would leave the owner believing a right was given or taken away.
  const QString path = QUrl(url).path().toLower();
  return path.contains(QStringLiteral("/api/pos/staff/")) || json_values::member(body, "accountType") == "staff";
}

bool ApiService::checksTypedCredentials(const QString& url) {
  const QString lower = url.toLower();
  return lower.contains(QStringLiteral("/users/login")) || lower.endsWith(QStringLiteral("/password")) ||
         lower.contains(QStringLiteral("/api/pos/approvals"));
}

QCoro::Task<ApiResult> ApiService::send(JsonHttpClient::Call call) {
  if (SessionToken::current().isEmpty() && renewBearer_) {
    QCoro::Task<> renewing = renewBearer_();
    co_await renewing;
  }
  const QString token = SessionToken::current();
  // With nobody signed in, or with credentials just typed, a 401 says nothing of a session.
  const bool inSession = !token.isEmpty() || OfflineQueue::currentTenantId(SettingsStore::instance()).has_value();
  const bool sessionCall = inSession && !checksTypedCredentials(call.url.path());
  QCoro::Task<ApiResult> sending = http_.send(std::move(call));
  ApiResult result = co_await sending;
  if (resultListener_) {
    resultListener_(result);
  }
  if (sessionCall && isSessionRefusal(result) && expiry_) {
    expiry_->report(token);
  }
  co_return result;
}

JsonHttpClient::Headers ApiService::identityHeaders() {
  const SettingsStore& store = SettingsStore::instance();
  JsonHttpClient::Headers headers;
  for (const IdentityValue& identity : kIdentity) {
    if (const std::optional<QString> value = store.get(*identity.setting)) {
      // An empty value is still sent; a null one would drop the header.
      headers.append({identity.header, value->isEmpty() ? QByteArray("") : value->toUtf8()});
    }
  }
  return headers;
}

QUrl ApiService::withActor(const QUrl& url) {
  const SettingsStore& store = SettingsStore::instance();
  QUrlQuery actor;
  for (const IdentityValue& identity : kIdentity) {
    if (const std::optional<QString> value = store.get(*identity.setting)) {
      ApiUrl::setQueryValue(actor, QString::fromLatin1(identity.queryName), *value);
    }
  }
  if (actor.isEmpty()) {
    return url;
  }
  // The URL's own parameters win, and keep the actor's order where they share a name.
  const QUrlQuery own(url);
  QUrlQuery merged;
  for (const auto& [name, value] : actor.queryItems(QUrl::FullyEncoded)) {
    merged.addQueryItem(name, own.hasQueryItem(name) ? own.queryItemValue(name, QUrl::FullyEncoded) : value);
  }
  for (const auto& [name, value] : own.queryItems(QUrl::FullyEncoded)) {
    if (!actor.hasQueryItem(name)) {
      merged.addQueryItem(name, value);
    }
  }
  QUrl result(url);
  result.setQuery(merged);
  return result;
}
