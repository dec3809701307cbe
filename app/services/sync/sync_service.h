#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"
#include "services/http/api_service.h"
#include "services/sync/replay_report.h"
#include "services/sync/sync_result.h"
#include "services/sync/batch_outcome.h"
#include "services/sync/write_outcome.h"

namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// The offline-first front of the write path. Screens send their writes through
// queueRequest and the till through send; processSyncQueue replays the outbox when the
// user asks for it, or when the backend answers while writes wait (BackendLink, which
// asks the backend by itself only then). Listeners hear of every write that reached the
// backend and of every one that never will.
//
// Each call takes the REST client to use: the shared one, from the composition root.
class SyncService {
 public:
  using Json = nlohmann::ordered_json;
  using Listener = std::function<void(const QString& idempotencyKey, const Json& data, bool synced)>;

  // A screen's write ("POST", "PUT" or "PATCH"): sent now when there is a network, kept
  // for later when there is none, the backend cannot take it now or the sign-in has
  // expired (401), and reported as refused when the backend refuses it for good. A write
  // kept at once for want of a network passes the write hooks first, as a sent one does.
  static QCoro::Task<WriteOutcome> queueRequest(Json body, QString endpoint, QString method,
                                                ApiService& api);
  // Many writes of one kind to one endpoint, each as queueRequest sends it, started in
  // their order with at most kBatchInFlight waiting for an answer at once. Without a
  // network all are kept in one write to the outbox. `progress` hears (answered, total)
  // as each one ends.
  static constexpr int kBatchInFlight = 8;
  using BatchProgress = std::function<void(int answered, int total)>;
  static QCoro::Task<BatchOutcome> queueBatch(std::vector<Json> bodies, QString endpoint, QString method,
                                              ApiService& api, BatchProgress progress = {});
  // A till write under the till's own key; a refusal is answered, not kept, so that the
  // till can undo its local step. Listeners hear a refusal with the backend's answer.
  static QCoro::Task<SyncResult> send(Json body, QString endpoint, QString idempotencyKey, QString method,
                                      ApiService& api);
  // A till write that must not overtake the till's writes still on their way (its
  // shift's sales, movements and open): sent as `send` does while none waits; else kept
  // behind them, those not in the outbox put back first, and the outbox replayed, so that
  // the backend takes them in their order. Answers from what the replay heard of it; kept
  // when the replay did not come to it.
  static QCoro::Task<SyncResult> sendInTurn(Json body, QString endpoint, QString idempotencyKey, QString method,
                                            ApiService& api);
  // Replays the outbox of the signed-in shop, oldest first, until it ends or the backend
  // cannot take more for now. A replay asked for while one runs does nothing.
  // `progress` hears after each entry how far the replay has come.
  static QCoro::Task<ReplayReport> processSyncQueue(ApiService& api, ReplayProgress progress = {});

  // Outbox entries of all shops.
  static int getQueueLength();
  // Puts the till's ledger rows that never reached the backend back into the outbox;
  // answers how many. A row of the last two minutes may still be on its way and is left.
  static int requeueOrphanedLedgerRows();

  // The platform's connectivity service, which tells whether there is a network at all;
  // the composition root hands it over at start. Without one the network counts as there.
  static void useConnectivity(std::shared_ptr<plugins::NetworkConnectivity> connectivity);

  // Registers `listener` under `name`; a name already registered keeps its listener. A
  // listener hears `synced` false with no data when a live write was refused in a way that
  // may yet be kept for a replay (a 401), and with the refusal's answer (an object) when
  // the write will never reach the backend.
  static void addListener(const QString& name, Listener listener);
  // Forgets every listener, for a process that starts over (the tests).
  static void removeListeners();
  static void notify(const QString& idempotencyKey, const Json& data, bool synced);

  // Whether an answer's body says that the same idempotent write is still being done.
  static bool isInProgress(const Json& body);
  // Whether a failed till write was refused for good rather than put off.
  static bool isRejection(std::optional<int> status, const Json& body);
  // A supplier-ledger entry posted to the suppliers collection goes to its ledger path.
  static QString normalizeEndpoint(const QString& endpoint, const Json& body);

 private:
  struct Batch;
  static QCoro::Task<> drain(std::shared_ptr<Batch> batch, ApiService& api);
  // The shop's ledger rows that wait and are not in the outbox go into it, in their order;
  // with `youngToo` also those that may still be on their way.
  static int requeueLedgerRows(bool youngToo);
  // A till write that will never reach the backend, told to the listeners with the
  // answer it got (an empty object for none).
  static SyncResult refused(const QString& idempotencyKey, const Json& answer, std::optional<int> status);
  // Whether ledger rows of the shop other than the write under `idempotencyKey` wait.
  static bool othersWait(const QString& idempotencyKey);
  // What replays heard of the writes someone waits for, by key.
  static std::map<QString, std::optional<SyncResult>>& watched();
  static QCoro::Task<ApiResult> write(ApiService& api, QString method, QString url, Json body, QString key);
  // Keeps a write that cannot be sent now; false when it may never be kept offline or could not be.
  static bool keep(const ApiService& api, const Json& body, const QString& url, const QString& key,
                   const QString& method);

  static std::shared_ptr<plugins::NetworkConnectivity>& connectivity();
  static std::vector<std::pair<QString, Listener>>& listeners();
  static bool& replayRunning();
};
