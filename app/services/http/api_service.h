#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include <QPointer>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"
#include "services/http/json_http_client.h"
#include "services/http/json_text_kind.h"
#include "services/http/session_expiry.h"
#include "services/http/write_hook.h"

// The one client through which the application talks to the shop's REST backend.
//
// Every request names the acting user and terminal. Reads fall back on a response cache
// (rows of the local database) when the backend cannot be read. Writes carry an idempotency key, pass through the
// till's write hook, and when they get no answer or a transient one they go to the
// outbox and are answered with an offline acknowledgement, so that screens carry on
// offline. URLs are paths on the configured backend, or absolute URLs on it.
//
// No call throws: every outcome is an ApiResult.
class ApiService {
 public:
  using Json = nlohmann::ordered_json;
  // Reads an answer's JSON text into the caller's records, in place of what an earlier
  // text gave, and says what it found.
  using TextReader = std::function<JsonTextKind(QByteArrayView json)>;

  struct TimeLimits {
    std::chrono::milliseconds live{4000};
    // Replays may carry a long backlog to a slow backend.
    std::chrono::milliseconds replay{30000};
  };

  // Created on first use, for the life of the process.
  static ApiService& shared();

  // Every client runs its writes through the hooks added here (the till adds its own at
  // start-up); a name already added keeps its hook.
  static void addWriteHook(const QString& name, WriteHook hook);

  // The backend of the build's configuration, with the limits above.
  ApiService();
  explicit ApiService(TimeLimits limits);

  // Told when the backend refuses the signed-in session's credentials; null for nobody.
  void reportExpiredSessionTo(SessionExpiry* expiry) { expiry_ = expiry; }
  // Told what every request met, as it came back from the backend; empty for nobody.
  void reportResultsTo(std::function<void(const ApiResult&)> listener) { resultListener_ = std::move(listener); }
  // Awaited before a request while the session has no bearer, so that a sign-in kept
  // from an offline start gets its token back before the first request that can use it;
  // empty for nobody.
  void renewBearerWith(std::function<QCoro::Task<>()> renew) { renewBearer_ = std::move(renew); }

  const QUrl& baseUrl() const { return http_.baseUrl(); }
  QUrl resolve(const QString& urlOrPath) const { return http_.resolve(urlOrPath); }

  // The answer, a cached answer (status 200) or the offline acknowledgement, which says
  // whether the backend failed (serverFailed) or could not be reached. A 404 fails, and
  // so does a 403, which also drops the cached answer: a right taken away shows nothing.
  // `params` is an object of query parameters, or null for none; a parameter whose value
  // is null goes out as its bare name ("?from&to").
  QCoro::Task<ApiResult> get(QString url, Json params = nullptr);
  // As `get`, for an answer so large that the caller reads it from its text, straight
  // into its records: `read` is given the live answer's text, or the cached copy's when
  // the backend cannot be read or answered text that `read` finds no JSON. The answer's
  // body is null, except in the offline acknowledgement.
  QCoro::Task<ApiResult> getText(QString url, Json params, TextReader read);
  // A read whose answer only the backend may give, such as a number it hands out once:
  // never answered from the cache nor stored in it; every failure goes to the caller.
  QCoro::Task<ApiResult> getLive(QString url, Json params = nullptr);
  // The answer or the offline acknowledgement of the method; a refusal fails.
  QCoro::Task<ApiResult> post(QString url, Json body, std::optional<QString> idempotencyKey = std::nullopt);
  QCoro::Task<ApiResult> put(QString url, Json body, std::optional<QString> idempotencyKey = std::nullopt);
  QCoro::Task<ApiResult> patch(QString url, Json body, std::optional<QString> idempotencyKey = std::nullopt);
  // DELETE in the actor's name. Nothing is kept when the backend cannot be reached: the
  // caller then gets an error saying so.
  QCoro::Task<ApiResult> remove(QString url, std::optional<QString> reasonCode = std::nullopt,
                                std::optional<QString> reasonNote = std::nullopt);
  // Replays an outbox entry: no identity headers (the entry may be another actor's), the
  // time it was queued, and the longer time limit. Every failure goes to the caller.
  QCoro::Task<ApiResult> sendQueued(Json body, QString url, QString idempotencyKey, QString method,
                                    std::optional<qint64> queuedAtMsecs);

  // Whether an answer was built locally because the backend could not be reached.
  static bool isOfflineAck(const ApiResponse& response);
  // False for writes that must never reach the outbox: those with a password or a PIN,
  // which would otherwise be written to the settings file, and those that change what a
  // staff member may do (a staff login's record, a till policy).
  static bool mayKeepOffline(const QString& url, const Json& body);
  // Whether a URL checks credentials typed by the user (sign-in, password, a manager's
  // PIN), whose 401 says the typed credentials are wrong, not that the session expired.
  static bool checksTypedCredentials(const QString& url);

 private:
  QCoro::Task<ApiResult> write(QByteArray method, QString url, Json body, std::optional<QString> idempotencyKey,
                               QString acknowledgement);

  // `get`, or `getText` when there is a reader.
  QCoro::Task<ApiResult> cachedRead(QString url, Json params, TextReader read);

  // Sends through the HTTP client and reports a 401 on a request made in a session's name.
  QCoro::Task<ApiResult> send(JsonHttpClient::Call call);

  // `url` resolved, with the parameters of `params` (an object, or null for none).
  QUrl withQuery(const QString& url, const Json& params) const;
  static JsonHttpClient::Headers identityHeaders();
  static QUrl withActor(const QUrl& url);
  static bool changesRights(const QString& url, const Json& body);

  TimeLimits limits_;
  JsonHttpClient http_;
  QPointer<SessionExpiry> expiry_;
  std::function<void(const ApiResult&)> resultListener_;
  std::function<QCoro::Task<>()> renewBearer_;
};
