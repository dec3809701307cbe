/*
 * Sends the till's writes, keeps in the outbox those that cannot go out now, and runs the replay
 * that sends them later. queueRequest(), queueBatch() and send() each have a path without network
 * and a live one; sendInTurn() puts a write behind waiting ones and learns its fate from the
 * replay. The idempotency key ties one write together across the request, its outbox entry, its
 * ledger rows and notify(). Listeners, watched keys, the replay flag and the connectivity source
 * are statics shared by the whole process and unlocked, so calls belong on one thread.
 */
#include "services/sync/sync_service.h"

#include <algorithm>
#include <array>
#include <exception>

#include <QDateTime>
#include <QScopeGuard>
#include <QSet>

#include "core/json_values.h"
#include "core/log_line.h"
#include "db/database_helper.h"
#include "db/pos_local_store.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/connectivity_check.h"
#include "services/http/in_progress_answer.h"
#include "services/http/write_hooks.h"
#include "services/outbox/offline_queue.h"
#include "services/sync/queue_replay.h"

namespace {

using Json = nlohmann::ordered_json;
using json_values::member;
using json_values::scalarText;


// Ledger kinds whose rows are writes of their own, a shift's open and close among them;
// correction rows (voids, adjustments) are not.
constexpr std::array<const char*, 11> kRequeuedKinds{"sale",      "advance",   "balance",    "return",
                                                    "expense",   "pay_in",    "pay_out",    "safe_drop",
                                                    "owner_draw", "shift_open", "shift_close"};

// A row still being sent live is young; one weeks old is left for someone to look at.
bool isOrphanAge(const Json& createdAt, const QDateTime& now, bool youngToo) {
  const std::optional<QString> text = scalarText(createdAt);
  const QDateTime created = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
  if (!created.isValid()) {
    return false;
  }
  const qint64 ageMsecs = created.msecsTo(now);
  constexpr qint64 kMinute = 60 * 1000;
  // A row 90 seconds old passes with youngToo alone, one of an hour passes either way, one of 15
  // days not at all.
  return (youngToo || ageMsecs >= 2 * kMinute) && ageMsecs <= 14 * 24 * 60 * kMinute;
}

std::optional<QString> shopOfSession() {
  const std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  return shop && !shop->isEmpty() ? shop : std::nullopt;
}

bool isRequeuedKind(const Json& kind) {
  return kind.is_string() &&
         std::find(kRequeuedKinds.begin(), kRequeuedKinds.end(), kind.get<std::string>()) != kRequeuedKinds.end();
}

QString textOr(const Json& value, const QString& fallback) { return scalarText(value).value_or(fallback); }

// The method the REST client sends a screen's write with: PUT, PATCH, or POST for any other.
QString verbOf(const QString& method) {
  // Case does not matter: "put" gives PUT, while "delete" gives POST.
  const QString verb = method.toUpper();
  return verb == QStringLiteral("PUT") || verb == QStringLiteral("PATCH") ? verb : QStringLiteral("POST");
}

}  // namespace

// The key is made here, once per call, and goes with the write whether it is sent or kept. A
// caller who repeats the call therefore makes a second write.
QCoro::Task<WriteOutcome> SyncService::queueRequest(Json body, QString endpoint, QString method, ApiService& api) {
  const QString url = normalizeEndpoint(endpoint, body);
  const QString key = OfflineQueue::newIdempotencyKey();
  if (!hasNetwork(connectivity().get())) {
    // Stamped as the REST client stamps a live write, so that a sale made offline is in
    // the till's ledger (and its drawer) too; a replay sends what is kept.
    QCoro::Task<Json> stamping = WriteHooks::beforeWrite(verbOf(method), url, std::move(body), key);
    const Json stamped = co_await std::move(stamping);
    if (!keep(api, stamped, url, key, method)) {
      co_return WriteOutcome{WriteOutcome::Kind::Refused, nullptr, std::nullopt,
                             QStringLiteral("There is no network, and this write is never kept offline")};
    }
    logLine(QStringLiteral("📥 Record secured in offline queue. Queue Size: %1").arg(OfflineQueue::length()));
    co_return WriteOutcome{};
  }
  QCoro::Task<ApiResult> sending = write(api, method, url, body, key);
  const ApiResult result = co_await sending;
  // Tested before the plain ok() below: the client reports a write it kept itself as ok too, and
  // listeners must not hear of it as synced.
  if (result.ok() && ApiService::isOfflineAck(result.value())) {
    co_return WriteOutcome{};
  }
  if (result.ok()) {
    notify(key, result.value().body, true);
    co_return WriteOutcome{WriteOutcome::Kind::Sent, result.value().body, result.value().status, QString()};
  }
  // The client has already kept every write that may be retried; what comes back was
  // refused, or failed and may not be kept. A 401 refuses the expired sign-in, not the
  // record: it waits in the outbox, where the replay holds it until the user signs in again.
  // What waits is the body as the write hooks stamped it, so that the replay sends the
  // till's stamps and sequence number too.
  const ApiError& error = result.error();
  if (error.kind == ApiError::Kind::Http && error.status == 401 &&
      keep(api, error.sentBody.value_or(body), url, key, method)) {
    logLine(QStringLiteral("📥 Sign-in expired; record secured in offline queue. Queue Size: %1").arg(OfflineQueue::length()));
    co_return WriteOutcome{};
  }
  const QString message = textOr(member(error.body, "message"), error.message);
  logLine(QStringLiteral("⚠️ Server did not accept the request: ") + message);
  co_return WriteOutcome{WriteOutcome::Kind::Refused, error.body, error.status, message};
}

// One online batch, shared by its workers. They take bodies by position, and the vector keeps its
// size while its elements are moved out, so it still gives the total for the progress.
struct SyncService::Batch {
  std::vector<Json> bodies;
  QString endpoint;
  QString method;
  BatchProgress progress;
  size_t next = 0;
  int answered = 0;
  BatchOutcome outcome;
};

// Without network the whole batch goes to the outbox in one enqueueAll() call; otherwise up to
// kBatchInFlight workers send it write by write through queueRequest(), which gives each its own
// key.
QCoro::Task<BatchOutcome> SyncService::queueBatch(std::vector<Json> bodies, QString endpoint, QString method,
                                                  ApiService& api, BatchProgress progress) {
  const int total = int(bodies.size());
  // Offline the first body settles the endpoint for the whole batch, so its writes must be of one
  // kind; online queueRequest() looks at each body.
  const QString url = bodies.empty() ? endpoint : normalizeEndpoint(endpoint, bodies.front());
  if (!hasNetwork(connectivity().get())) {
    BatchOutcome outcome;
    std::vector<OfflineQueue::Write> writes;
    std::vector<std::size_t> keptAt;
    writes.reserve(bodies.size());
    const QString target = api.resolve(url).toString(QUrl::FullyEncoded);
    const auto refuse = [&outcome](std::size_t position, const QString& why) {
      outcome.refusedAt.push_back(position);
      if (++outcome.refused == 1) {
        outcome.firstRefusal = why;
      }
    };
    for (std::size_t position = 0; position < bodies.size(); ++position) {
      if (ApiService::mayKeepOffline(url, bodies[position])) {
        writes.push_back({std::move(bodies[position]), target, OfflineQueue::newIdempotencyKey(), method});
        keptAt.push_back(position);
        continue;
      }
      refuse(position, QStringLiteral("There is no network, and this write is never kept offline"));
    }
    if (OfflineQueue::enqueueAll(writes)) {
      outcome.kept = int(writes.size());
    } else {
      // Of writes 0, 1 and 2 with 1 refused above, a failed enqueueAll() gives 1, 0, 2; the sort
      // makes it 0, 1, 2. firstRefusal stays that of write 1.
      for (const std::size_t position : keptAt) {
        refuse(position, QStringLiteral("There is no network, and this computer could not keep the write for later"));
      }
      std::sort(outcome.refusedAt.begin(), outcome.refusedAt.end());
    }
    logLine(QStringLiteral("📥 %1 records secured in offline queue. Queue Size: %2").arg(outcome.kept).arg(OfflineQueue::length()));
    if (progress) {
      progress(total, total);
    }
    co_return outcome;
  }
  auto batch = std::make_shared<Batch>(Batch{std::move(bodies), endpoint, method, std::move(progress), 0, 0, {}});
  std::vector<QCoro::Task<>> workers;
  for (int i = 0; i < std::min(kBatchInFlight, total); ++i) {
    workers.push_back(drain(batch, api));
  }
  for (QCoro::Task<>& worker : workers) {
    co_await std::move(worker);
  }
  co_return batch->outcome;
}

QCoro::Task<> SyncService::drain(std::shared_ptr<Batch> batch, ApiService& api) {
  while (batch->next < batch->bodies.size()) {
    // Taken and advanced before the first wait, so that two workers cannot get the same body.
    const std::size_t position = batch->next++;
    Json body = std::move(batch->bodies[position]);
    QCoro::Task<WriteOutcome> sending = queueRequest(std::move(body), batch->endpoint, batch->method, api);
    const WriteOutcome written = co_await std::move(sending);
    BatchOutcome& outcome = batch->outcome;
    switch (written.kind) {
      case WriteOutcome::Kind::Sent:
        ++outcome.sent;
        break;
      case WriteOutcome::Kind::Kept:
        ++outcome.kept;
        break;
      case WriteOutcome::Kind::Refused:
        // In the order of the answers: write 5 may stand before write 3, and firstRefusal then
        // belongs to write 5.
        outcome.refusedAt.push_back(position);
        if (++outcome.refused == 1) {
          outcome.firstRefusal = written.message;
        }
        break;
    }
    ++batch->answered;
    if (batch->progress) {
      batch->progress(batch->answered, int(batch->bodies.size()));
    }
  }
}

// The caller brings the key, so repeating the call with it names the same write. The endpoint is
// used as given, without normalizeEndpoint().
QCoro::Task<SyncResult> SyncService::send(Json body, QString endpoint, QString idempotencyKey, QString method,
                                          ApiService& api) {
  if (!hasNetwork(connectivity().get())) {
    co_return keep(api, body, endpoint, idempotencyKey, method) ? SyncResult::kept()
                                                                  : refused(idempotencyKey, nullptr, std::nullopt);
  }
  QCoro::Task<ApiResult> sending = write(api, method, endpoint, body, idempotencyKey);
  const ApiResult result = co_await sending;
  if (result.ok() && ApiService::isOfflineAck(result.value())) {
    co_return SyncResult::kept();
  }
  if (result.ok()) {
    notify(idempotencyKey, result.value().body, true);
    co_return SyncResult{true, false, result.value().body, result.value().status};
  }
  const ApiError& error = result.error();
  // The order counts: a refusal for good, such as a 422, ends here without touching the outbox. A
  // 503 or a lost connection goes on to keep(), and is refused if that fails.
  if ((error.kind == ApiError::Kind::Http && isRejection(error.status, error.body)) ||
      !keep(api, error.sentBody.value_or(body), endpoint, idempotencyKey, method)) {
    co_return refused(idempotencyKey, error.body, error.status);
  }
  if (error.kind == ApiError::Kind::Http) {
    // The REST client had the write hook mark the rows dead for a refusal (a 401 or 403)
    // that the outbox keeps after all: they count again until a replay settles them.
    const DbStatus requeued = PosLocalStore(DatabaseHelper::instance()).markQueued(idempotencyKey);
    if (!requeued) {
      logLine(QStringLiteral("Ledger rows of a kept write stay dead: ") + requeued.error().message);
    }
  }
  logLine(QStringLiteral("Write not accepted now (%1); keeping it in the offline queue.").arg(error.status.value_or(0)));
  co_return SyncResult::kept();
}

// Keeps a write from overtaking others that wait: it joins the outbox and a replay works through
// them all. The caller gets the backend's answer if the replay settles this key; otherwise the
// write counts as kept.
QCoro::Task<SyncResult> SyncService::sendInTurn(Json body, QString endpoint, QString idempotencyKey,
                                                QString method, ApiService& api) {
  if (!othersWait(idempotencyKey)) {
    QCoro::Task<SyncResult> sending = send(std::move(body), endpoint, idempotencyKey, method, api);
    co_return co_await std::move(sending);
  }
  // Whatever waits outside the outbox (a row of a write cut off by a crash, or one still
  // being sent, which the backend then answers from its record) goes in ahead of this one.
  requeueLedgerRows(true);
  if (!keep(api, body, endpoint, idempotencyKey, method)) {
    co_return refused(idempotencyKey, nullptr, std::nullopt);
  }
  // Set before the replay starts, as notify() records an answer just for keys already in the map.
  watched()[idempotencyKey] = std::nullopt;
  // Clears the key on every way out, an exception included; the return value below is read before
  // the guard runs.
  const auto forget = qScopeGuard([&idempotencyKey] { watched().erase(idempotencyKey); });
  QCoro::Task<ReplayReport> replaying = processSyncQueue(api);
  co_await std::move(replaying);
  // Still empty when the replay paused at or before this entry, found no network or was already
  // running.
  co_return watched()[idempotencyKey].value_or(SyncResult::kept());
}

QCoro::Task<ReplayReport> SyncService::processSyncQueue(ApiService& api, ReplayProgress progress) {
  // The flag spans the waits below, where the event loop may start a second call; two walks over
  // the same entries would send them twice.
  if (replayRunning()) {
    co_return ReplayReport{.stop = ReplayReport::Stop::AlreadyRunning};
  }
  replayRunning() = true;
  // Set up after the early return, so that a turned-away call does not clear the flag of the
  // running one.
  const auto finished = qScopeGuard([] { replayRunning() = false; });

  OfflineQueue::importFromPreviousInstallOnce();
  requeueOrphanedLedgerRows();
  // Loaded after the import and the re-queueing, so that what they add is replayed in this run. It
  // is a snapshot: entries kept later wait for the next replay.
  std::vector<Json> entries = OfflineQueue::load();
  if (entries.empty()) {
    logLine(QStringLiteral("📋 Offline queue is pristine. Zero items found."));
    co_return ReplayReport{.stop = ReplayReport::Stop::NothingToSend};
  }
  if (!hasNetwork(connectivity().get())) {
    logLine(QStringLiteral("📡 Sync abort: Network framework is offline."));
    co_return ReplayReport{.stop = ReplayReport::Stop::NoNetwork};
  }
  logLine(QStringLiteral("⚡ Processing queue logs. Found: %1 items.").arg(entries.size()));
  QueueReplay replay(api, OfflineQueue::currentTenantId(SettingsStore::instance()), std::move(progress));
  QCoro::Task<ReplayReport> replaying = replay.run(std::move(entries));
  const ReplayReport report = co_await replaying;
  logLine(QStringLiteral("🚀 Thread closed. Synced: %1 items. Remainder: %2").arg(report.synced).arg(OfflineQueue::length()));
  co_return report;
}

int SyncService::getQueueLength() {
  OfflineQueue::importFromPreviousInstallOnce();
  return OfflineQueue::length();
}

int SyncService::requeueOrphanedLedgerRows() { return requeueLedgerRows(false); }

// Puts queued ledger rows that have no outbox entry back into the outbox, each under its original
// key so that the backend can recognise a write it already has. With no shop, or when the ledger
// cannot be read, it adds nothing and returns 0.
int SyncService::requeueLedgerRows(bool youngToo) {
  const std::optional<QString> shop = shopOfSession();
  if (!shop) {
    return 0;
  }
  PosLocalStore store(DatabaseHelper::instance());
  const DbResult<std::vector<Json>> rows = store.queuedRows(*shop);
  if (!rows) {
    logLine(QStringLiteral("Ledger reconcile skipped: ") + rows.error().message);
    return 0;
  }
  if (rows->empty()) {
    return 0;
  }
  QSet<QString> queuedKeys;
  for (const Json& entry : OfflineQueue::load()) {
    queuedKeys.insert(textOr(member(entry, "idempotencyKey"), QString()));
  }
  const QDateTime now = QDateTime::currentDateTimeUtc();
  int requeued = 0;
  for (const Json& row : rows.value()) {
    const std::optional<QString> key = scalarText(member(row, "idempotency_key"));
    if (!key || queuedKeys.contains(*key) || !isRequeuedKind(member(row, "kind")) ||
        !isOrphanAge(member(row, "created_at"), now, youngToo)) {
      continue;
    }
    // The last argument turns exceptions off: broken or missing JSON gives a discarded value,
    // which is no object and is skipped.
    const Json payload = Json::parse(textOr(member(row, "payload_json"), QString()).toStdString(), nullptr, false);
    if (!payload.is_object()) {
      continue;
    }
    OfflineQueue::enqueue(payload, textOr(member(row, "endpoint"), QString()), *key,
                          textOr(member(row, "method"), QStringLiteral("POST")));
    // Rows that share a key add one entry, not one each.
    queuedKeys.insert(*key);
    ++requeued;
  }
  if (requeued > 0) {
    logLine(QStringLiteral("🧾 Re-queued %1 ledger row(s) that never reached the server.").arg(requeued));
  }
  return requeued;
}

// Gives refusals one shape: listeners are told first, and a missing answer becomes an empty
// object. The status is empty when no HTTP answer came.
SyncResult SyncService::refused(const QString& idempotencyKey, const Json& answer, std::optional<int> status) {
  const Json heard = answer.is_null() ? Json::object() : answer;
  notify(idempotencyKey, heard, false);
  return SyncResult{false, true, heard, status};
}

// True when the session's shop has a queued ledger row under another key. The write's own row does
// not count, or the write would wait for itself. If the ledger cannot be read the answer is false,
// and sendInTurn() sends directly.
bool SyncService::othersWait(const QString& idempotencyKey) {
  const std::optional<QString> shop = shopOfSession();
  if (!shop) {
    return false;
  }
  const DbResult<std::vector<Json>> rows = PosLocalStore(DatabaseHelper::instance()).queuedRows(*shop);
  if (!rows) {
    logLine(QStringLiteral("Waiting ledger rows not read: ") + rows.error().message);
    return false;
  }
  return std::any_of(rows->begin(), rows->end(), [&idempotencyKey](const Json& row) {
    return scalarText(member(row, "idempotency_key")) != idempotencyKey;
  });
}

void SyncService::useConnectivity(std::shared_ptr<plugins::NetworkConnectivity> connectivity) {
  SyncService::connectivity() = std::move(connectivity);
}

// The first listener under a name stays; a second one with that name is dropped, so registering
// twice does not double the calls.
void SyncService::addListener(const QString& name, Listener listener) {
  std::vector<std::pair<QString, Listener>>& registered = listeners();
  const bool known = std::any_of(registered.begin(), registered.end(),
                                 [&name](const auto& entry) { return entry.first == name; });
  if (!known) {
    registered.emplace_back(name, std::move(listener));
  }
}

void SyncService::removeListeners() { listeners().clear(); }

void SyncService::notify(const QString& idempotencyKey, const Json& data, bool synced) {
  // Fills in the answer sendInTurn() waits for; other keys are not in the map.
  if (const auto watch = watched().find(idempotencyKey); watch != watched().end()) {
    watch->second = SyncResult{synced, !synced, data, std::nullopt};
  }
  // A copy, so that a listener may register another without disturbing this loop.
  const std::vector<std::pair<QString, Listener>> registered = listeners();
  for (const auto& entry : registered) {
    // One listener's exception is logged and the rest are still called.
    try {
      entry.second(idempotencyKey, data, synced);
    } catch (const std::exception& error) {
      qWarning("Sync listener error: %s", error.what());
    }
  }
}

bool SyncService::isInProgress(const Json& body) { return isInProgressAnswer(body); }

// Whether the status is a final no. A 404 or 422 is; a missing status, a 5xx and the four statuses
// listed below are not, since a later try may pass. A 409 depends on the body, as the first
// attempt may still be running.
bool SyncService::isRejection(std::optional<int> status, const Json& body) {
  if (!status || *status < 400 || *status > 499) {
    return false;
  }
  switch (*status) {
    case 401:
    case 403:
    case 408:
    case 429:
      return false;
    case 409:
      return !isInProgress(body);
    default:
      return true;
  }
}

// Sends a vendor's ledger entry to the ledger route: "/api/vendors/" with vendor_id and serial
// becomes "/api/vendors/ledger". The result no longer ends in /api/vendors, so a second pass, as
// in the replay of a kept entry, changes nothing. Just the end is compared, so full addresses work
// as well.
QString SyncService::normalizeEndpoint(const QString& endpoint, const Json& body) {
  const bool suppliers = endpoint.endsWith(QStringLiteral("/api/vendors")) || endpoint.endsWith(QStringLiteral("/api/vendors/"));
  const bool ledgerEntry = body.is_object() && body.contains("vendor_id") &&
                           (body.contains("transaction_type") || body.contains("serial"));
  if (!suppliers || !ledgerEntry) {
    return endpoint;
  }
  QString ledger = endpoint;
  if (ledger.endsWith(QLatin1Char('/'))) {
    ledger.chop(1);
  }
  return ledger + QStringLiteral("/ledger");
}

QCoro::Task<ApiResult> SyncService::write(ApiService& api, QString method, QString url, Json body, QString key) {
  const QString verb = verbOf(method);
  if (verb == QStringLiteral("PUT")) {
    return api.put(std::move(url), std::move(body), std::move(key));
  }
  if (verb == QStringLiteral("PATCH")) {
    return api.patch(std::move(url), std::move(body), std::move(key));
  }
  return api.post(std::move(url), std::move(body), std::move(key));
}

// False when the write may not be kept or the outbox did not take it; callers then report a
// refusal.
bool SyncService::keep(const ApiService& api, const Json& body, const QString& url, const QString& key,
                       const QString& method) {
  if (!ApiService::mayKeepOffline(url, body)) {
    return false;
  }
  // Stored as a full address, which QueueReplay compares with the backend's before sending.
  return OfflineQueue::enqueue(body, api.resolve(url).toString(QUrl::FullyEncoded), key, method);
}

std::vector<std::pair<QString, SyncService::Listener>>& SyncService::listeners() {
  static std::vector<std::pair<QString, Listener>> registered;
  return registered;
}

// Keys whose sendInTurn() is waiting, each empty until notify() brings the answer.
std::map<QString, std::optional<SyncResult>>& SyncService::watched() {
  static std::map<QString, std::optional<SyncResult>> results;
  return results;
}

bool& SyncService::replayRunning() {
  static bool running = false;
  return running;
}

// Holds no service until useConnectivity() sets one.
std::shared_ptr<plugins::NetworkConnectivity>& SyncService::connectivity() {
  static std::shared_ptr<plugins::NetworkConnectivity> service;
  return service;
}
