/*
 * Replays a list of outbox entries and decides for each whether it leaves the outbox. run() first
 * turns the entries into slots, then a few worker coroutines take slots by position, wait in
 * window_ for conflicting earlier entries, send, and store the answer in the slot. Settling is a
 * separate step that advances from the front, so one slow answer holds back the bookkeeping of
 * those behind it. The workers share the counters, haltedBy_ and paused_ without locks, so they
 * must run on one thread. One object serves one run, since nothing resets these.
 */
#include "services/sync/queue_replay.h"

#include <algorithm>
#include <utility>

#include "core/json_values.h"
#include "core/log_line.h"
#include "services/http/api_service.h"
#include "services/http/write_hooks.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/replay_resources.h"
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

// A missing, null or empty user_id counts as none and plan() fills it in; a number counts as a
// shop already named.
bool namesNoShop(const Json& body) {
  const Json& shop = member(body, "user_id");
  return shop.is_null() || (shop.is_string() && shop.get<std::string>().empty());
}

bool isReplayedMethod(const QString& method) {
  return method == QStringLiteral("POST") || method == QStringLiteral("PUT") || method == QStringLiteral("PATCH");
}

// Fills in the scheme's usual port, so that an https address without a port equals one with 443.
int portOf(const QUrl& url) { return url.port(url.scheme() == QStringLiteral("https") ? 443 : 80); }

// Answers after which a later attempt may succeed.
bool pausesOn(int status, const Json& body) {
  return status == 401 || status == 408 || status == 429 || status >= 500 ||
         (status == 409 && SyncService::isInProgress(body));
}

// An answer after which a later attempt may succeed: the replay waits for the user to try again.
bool isTransient(const ApiResult& result) {
  if (result.ok()) {
    return false;
  }
  const ApiError& error = result.error();
  if (error.kind == ApiError::Kind::Http) {
    return pausesOn(*error.status, error.body);
  }
  // No HTTP answer came: the kinds other than Other pause the replay, while Other sends the entry
  // to the dead letters.
  return error.kind != ApiError::Kind::Other;
}

}  // namespace

QueueReplay::QueueReplay(ApiService& api, std::optional<QString> sessionShop, ReplayProgress progress)
    : api_(api), sessionShop_(std::move(sessionShop)), progress_(std::move(progress)) {}

QCoro::Task<ReplayReport> QueueReplay::run(std::vector<Json> entries) {
  sinceRemoval_.start();
  slots_.reserve(entries.size());
  // All slots exist before a worker starts: work() holds a reference into slots_ across its waits,
  // and growing the vector would leave it dangling.
  for (Json& entry : entries) {
    slots_.push_back(plan(std::move(entry)));
  }
  std::vector<QCoro::Task<>> workers;
  // A QCoro task runs at once up to its first wait, so the first worker takes entry 0 before the
  // second is made. Three entries get three workers.
  for (std::size_t i = 0; i < std::min<std::size_t>(kInFlight, slots_.size()); ++i) {
    workers.push_back(work());
  }
  for (QCoro::Task<>& worker : workers) {
    co_await std::move(worker);
  }
  // Flushes the last part batch: of 230 entries accepted within a second, 200 have left by now and
  // 30 go here.
  removeAccepted();
  co_return report_;
}

QueueReplay::Slot QueueReplay::plan(Json entry) const {
  Slot slot;
  const std::optional<QString> shop = shopOf(entry);
  const std::optional<QString> endpoint = scalarText(member(entry, "endpoint"));
  // Checked first, so that a broken entry of another shop also stays in the outbox instead of
  // going to the dead letters. Without a session shop nothing counts as another shop's.
  if (shop && sessionShop_ && *shop != *sessionShop_) {
    slot.plan = Slot::Plan::OtherShop;
  } else if (!member(entry, "endpoint").is_string() || endpoint->isEmpty()) {
    slot.plan = Slot::Plan::DeadLetter;
    slot.problem = QStringLiteral("Queue entry has no endpoint");
  } else if (!shop) {
    // Sending it under the signed-in shop could book it to the wrong shop.
    slot.plan = Slot::Plan::DeadLetter;
    slot.problem = QStringLiteral("Queue entry names no shop");
  } else {
    slot.body = member(entry, "body").is_null() ? Json::object() : member(entry, "body");
    slot.url = SyncService::normalizeEndpoint(*endpoint, slot.body);
    slot.method = scalarText(member(entry, "method")).value_or(QStringLiteral("POST")).toUpper();
    const QUrl target = api_.resolve(slot.url);
    if (const std::optional<QString> problem = unsafeTarget(target, slot.method)) {
      slot.plan = Slot::Plan::DeadLetter;
      slot.problem = *problem;
    } else {
      if (slot.body.is_object() && namesNoShop(slot.body)) {
        slot.body["user_id"] = shop->toStdString();
      }
      slot.resources = ReplayResources::of(target, slot.method, slot.body, *shop);
    }
  }
  slot.entry = std::move(entry);
  return slot;
}

QCoro::Task<> QueueReplay::work() {
  while (!haltedBy_ && nextToTake_ < slots_.size()) {
    const std::size_t position = nextToTake_++;
    Slot& slot = slots_[position];
    if (slot.plan == Slot::Plan::Send) {
      // Opened before waiting, so that later entries see this one's records and queue up behind
      // it.
      window_.open(int(position), slot.resources);
      // A close wakes all waiters, also one whose own conflict is still open, hence the loop.
      while (!haltedBy_ && !window_.isClear(int(position))) {
        co_await window_.nextClose();
      }
      if (!haltedBy_) {
        QCoro::Task<ApiResult> sending = send(slot);
        ApiResult result = co_await sending;
        // The first transient answer to arrive is the one remembered, even if an earlier entry
        // fails after it.
        if (!haltedBy_ && isTransient(result)) {
          haltedBy_ = position;
        }
        slot.answer = std::move(result);
      }
      // Closed after a halt too: entries waiting for this one must wake to see haltedBy_, or run()
      // would not end.
      window_.close(int(position));
    }
    slot.done = true;
    settleInOrder();
  }
}

QCoro::Task<ApiResult> QueueReplay::send(const Slot& slot) {
  const Json& timestamp = member(slot.entry, "timestamp");
  const std::optional<qint64> queuedAt =
      timestamp.is_number_integer() ? std::optional<qint64>(timestamp.get<qint64>()) : std::nullopt;
  const QString key = scalarText(member(slot.entry, "idempotencyKey")).value_or(QString());
  QCoro::Task<ApiResult> sending =
      api_.sendQueued(WriteHooks::beforeReplay(key, slot.body), slot.url, key, slot.method, queuedAt);
  co_return co_await sending;
}

void QueueReplay::settleInOrder() {
  // With answers in the order 2, 0, 1, the first settles nothing, the second settles 0 and the
  // third settles 1 and 2.
  while (!paused_ && nextToSettle_ < slots_.size() && slots_[nextToSettle_].done) {
    const bool goOn = settle(slots_[nextToSettle_]);
    ++nextToSettle_;
    if (progress_) {
      progress_(report_.synced, int(slots_.size()));
    }
    paused_ = !goOn;
  }
}

bool QueueReplay::settle(const Slot& slot) {
  switch (slot.plan) {
    case Slot::Plan::OtherShop:
      ++report_.otherShopEntries;
      return true;
    case Slot::Plan::DeadLetter:
      deadLetter(slot.entry, slot.problem, std::nullopt, nullptr);
      return true;
    case Slot::Plan::Send:
      break;
  }
  // For example, entry 2 waits for entry 0 when entry 3 gets a 503: entry 2 is then done without
  // an answer and pauses with entry 3's 503.
  if (!slot.answer) {
    // Held back because a later entry's answer said the backend cannot take more.
    pause(slots_[*haltedBy_].answer->error());
    return false;
  }
  return settle(slot.entry, slot.method, slot.url, *slot.answer);
}

bool QueueReplay::settle(const Json& entry, const QString& method, const QString& url, const ApiResult& result) {
  if (result.ok()) {
    const ApiResponse& answer = result.value();
    // An ok result may still carry a refusal in its body; one without a success member counts as
    // accepted.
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
  if (isTransient(result)) {
    pause(error);
    return false;
  }
  if (error.kind == ApiError::Kind::Http) {
    logLine(QStringLiteral("🔥 Server rejected queued %1 %2 with %3; kept in the dead-letter list.")
            .arg(method, url)
            .arg(*error.status));
    deadLetter(entry, scalarText(member(error.body, "message")).value_or(error.message), error.status, error.body);
    return true;
  }
  deadLetter(entry, error.message, std::nullopt, nullptr);
  return true;
}

void QueueReplay::pause(const ApiError& error) {
  const bool answered = error.kind == ApiError::Kind::Http;
  // One of the two stays empty: a 503 fills pauseStatus, a lost connection fills pauseFailure.
  const std::optional<int> status = answered ? error.status : std::nullopt;
  const std::optional<ApiError::Kind> failure = answered ? std::nullopt : std::optional<ApiError::Kind>(error.kind);
  const QString cause = status ? QString::number(*status) : ApiError::kindName(*failure);
  qWarning("%s", qUtf8Printable(QStringLiteral("⚠️ Sync paused (%1). Remaining records stay queued.").arg(cause)));
  report_.stop = ReplayReport::Stop::Paused;
  report_.pauseStatus = status;
  report_.pauseFailure = failure;
}

void QueueReplay::accept(const QString& id) {
  accepted_.insert(id);
  // Tested when an entry is accepted, with no timer event behind it: a quiet batch waits for the
  // next acceptance or for the end of run().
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
  // Refused for good, with or without the backend's words: never an answer still to come.
  SyncService::notify(scalarText(member(entry, "idempotencyKey")).value_or(QString()),
                      data.is_null() ? Json::object() : data, false);
}

std::optional<QString> QueueReplay::unsafeTarget(const QUrl& url, const QString& method) const {
  if (!isReplayedMethod(method)) {
    return QStringLiteral("Queue entry has a method that is never replayed: ") + method;
  }
  const QUrl& backend = api_.baseUrl();
  // Scheme, host and port must all match, as the stored endpoint may be a full address; the path
  // is left open.
  if (!url.isValid() || url.scheme() != backend.scheme() || url.host() != backend.host() ||
      portOf(url) != portOf(backend)) {
    return QStringLiteral("Queue entry targets a server other than the backend");
  }
  return std::nullopt;
}
