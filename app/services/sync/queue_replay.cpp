#include "services/sync/queue_replay.h"

#include <utility>

#include "core/json_values.h"
#include "core/log_line.h"
#include "services/http/api_service.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/sync_service.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;

// Empty text names no shop either.
std::optional<QString> shopOf(const Json& entry) {
  std::optional<QString> shop = scalarText(member(entry, "tenantId"));
  return shop && !shop->isEmpty() ? shop : std::nullopt;
}

bool namesNoShop(const Json& body) {
  const Json& shop = member(body, "user_id");
  return shop.is_null() || (shop.is_string() && shop.get<std::string>().empty());
}

bool isReplayedMethod(const QString& method) {
  return method == QStringLiteral("POST") || method == QStringLiteral("PUT") || method == QStringLiteral("PATCH");
}

int portOf(const QUrl& url) { return url.port(url.scheme() == QStringLiteral("https") ? 443 : 80); }

// Answers after which a later attempt may succeed: the replay waits for the user to try again.
bool pausesOn(int status, const Json& body) {
  return status == 401 || status == 408 || status == 429 || status >= 500 ||
         (status == 409 && SyncService::isInProgress(body));
}


}  // namespace

QueueReplay::QueueReplay(ApiService& api, std::optional<QString> sessionShop, ReplayProgress progress)
    : api_(api), sessionShop_(std::move(sessionShop)), progress_(std::move(progress)) {}

QCoro::Task<ReplayReport> QueueReplay::run(std::vector<Json> entries) {
  const int queued = static_cast<int>(entries.size());
  sinceRemoval_.start();
  for (Json& entry : entries) {
    QCoro::Task<bool> replaying = replay(std::move(entry));
    const bool goOn = co_await replaying;
    if (progress_) {
      progress_(report_.synced, queued);
    }
    if (!goOn) {
      break;
    }
  }
  removeAccepted();
  co_return report_;
}

QCoro::Task<bool> QueueReplay::replay(Json entry) {
  const std::optional<QString> shop = shopOf(entry);
  if (shop && sessionShop_ && *shop != *sessionShop_) {
    ++report_.otherShopEntries;
    co_return true;
  }
  const std::optional<QString> endpoint = scalarText(member(entry, "endpoint"));
  if (!member(entry, "endpoint").is_string() || endpoint->isEmpty()) {
    deadLetter(entry, QStringLiteral("Queue entry has no endpoint"), std::nullopt, nullptr);
    co_return true;
  }
  if (!shop) {
    // Sending it under the signed-in shop could book it to the wrong shop.
    deadLetter(entry, QStringLiteral("Queue entry names no shop"), std::nullopt, nullptr);
    co_return true;
  }
  Json body = member(entry, "body").is_null() ? Json::object() : member(entry, "body");
  const QString url = SyncService::normalizeEndpoint(*endpoint, body);
  const QString method = scalarText(member(entry, "method")).value_or(QStringLiteral("POST")).toUpper();
  if (const std::optional<QString> problem = unsafeTarget(api_.resolve(url), method)) {
    deadLetter(entry, *problem, std::nullopt, nullptr);
    co_return true;
  }
  if (body.is_object() && namesNoShop(body)) {
    body["user_id"] = shop->toStdString();
  }
  const Json& timestamp = member(entry, "timestamp");
  const std::optional<qint64> queuedAt =
      timestamp.is_number_integer() ? std::optional<qint64>(timestamp.get<qint64>()) : std::nullopt;
  const QString key = scalarText(member(entry, "idempotencyKey")).value_or(QString());
  QCoro::Task<ApiResult> sending = api_.sendQueued(std::move(body), url, key, method, queuedAt);
  const ApiResult result = co_await sending;
  co_return settle(entry, method, url, result);
}

bool QueueReplay::settle(const Json& entry, const QString& method, const QString& url, const ApiResult& result) {
  if (result.ok()) {
    const ApiResponse& answer = result.value();
    if (member(answer.body, "success") == false) {
      const QString reason =
          scalarText(member(answer.body, "message")).value_or(QStringLiteral("Server reported success: false"));
      deadLetter(entry, reason, answer.status, answer.body);
      return true;
    }
    accept(scalarText(member(entry, "id")).value_or(QString()));
    ++report_.synced;
    SyncService::notify(scalarText(member(entry, "idempotencyKey")).value_or(QString()), answer.body, true);
    return true;
  }
  const ApiError& error = result.error();
  if (error.kind == ApiError::Kind::Http) {
    if (pausesOn(*error.status, error.body)) {
      pause(error.status, std::nullopt);
      return false;
    }
    logLine(QStringLiteral("🔥 Server rejected queued %1 %2 with %3; kept in the dead-letter list.")
            .arg(method, url)
            .arg(*error.status));
    deadLetter(entry, scalarText(member(error.body, "message")).value_or(error.message), error.status, error.body);
    return true;
  }
  if (error.kind == ApiError::Kind::Other) {
    deadLetter(entry, error.message, std::nullopt, nullptr);
    return true;
  }
  pause(std::nullopt, error.kind);
  return false;
}

void QueueReplay::pause(std::optional<int> status, std::optional<ApiError::Kind> failure) {
  const QString cause = status ? QString::number(*status) : ApiError::kindName(*failure);
  qWarning("%s", qUtf8Printable(QStringLiteral("⚠️ Sync paused (%1). Remaining records stay queued.").arg(cause)));
  report_.stop = ReplayReport::Stop::Paused;
  report_.pauseStatus = status;
  report_.pauseFailure = failure;
}

void QueueReplay::accept(const QString& id) {
  accepted_.insert(id);
  if (accepted_.size() >= kRemovalBatch || sinceRemoval_.elapsed() >= kRemovalIntervalMs) {
    removeAccepted();
  }
}

void QueueReplay::removeAccepted() {
  OfflineQueue::removeAll(accepted_);
  accepted_.clear();
  sinceRemoval_.restart();
}

void QueueReplay::deadLetter(const Json& entry, const QString& reason, std::optional<int> status, const Json& data) {
  OfflineQueue::moveToDeadLetter(entry, reason, status);
  SyncService::notify(scalarText(member(entry, "idempotencyKey")).value_or(QString()), data, false);
}

std::optional<QString> QueueReplay::unsafeTarget(const QUrl& url, const QString& method) const {
  if (!isReplayedMethod(method)) {
    return QStringLiteral("Queue entry has a method that is never replayed: ") + method;
  }
  const QUrl& backend = api_.baseUrl();
  if (!url.isValid() || url.scheme() != backend.scheme() || url.host() != backend.host() ||
      portOf(url) != portOf(backend)) {
    return QStringLiteral("Queue entry targets a server other than the backend");
  }
  return std::nullopt;
}
