#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class QNetworkAccessManager;

// Sends JSON requests to the shop's backend and turns every outcome into an ApiResult.
// Each request carries "Content-Type" and "Accept" as JSON and, when a session is
// signed in, its bearer token. Redirects are not followed, so neither the token nor a
// replayed write can be led to another server.
class JsonHttpClient {
 public:
  using Json = nlohmann::ordered_json;
  using Headers = QList<std::pair<QByteArray, QByteArray>>;

  struct Call {
    QByteArray method;
    QUrl url;
    std::optional<Json> body;
    Headers headers;
    // Zero waits for ever.
    std::chrono::milliseconds timeLimit{0};
    // Idle: aborts when no bytes move for the time limit (a connect and a receive
    // limit). WholeRequest: aborts when the request has not finished by then.
    enum class Limit { Idle, WholeRequest } limit = Limit::Idle;
    // Keeps an answer's bytes in the response (ApiResponse::jsonBytes) beside its JSON.
    bool keepJsonBytes = false;
    // False leaves a 2xx answer undecoded, for a caller that reads its text itself: the
    // bytes go to ApiResponse::jsonBytes and the body stays null. Other answers are decoded.
    bool decodeJson = true;
  };

  explicit JsonHttpClient(QUrl baseUrl);
  ~JsonHttpClient();
  JsonHttpClient(const JsonHttpClient&) = delete;
  JsonHttpClient& operator=(const JsonHttpClient&) = delete;

  const QUrl& baseUrl() const { return baseUrl_; }
  // A path is appended to the base URL; a URL with a scheme is taken as it stands.
  QUrl resolve(const QString& urlOrPath) const;

  QCoro::Task<ApiResult> send(Call call);

 private:
  QUrl baseUrl_;
  std::unique_ptr<QNetworkAccessManager> manager_;
};
