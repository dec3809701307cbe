#pragma once

#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"
#include "services/sync/replay_report.h"
#include "services/sync/replay_window.h"

class ApiService;

// One walk through the outbox on behalf of the signed-in shop. Each entry is sent once,
// then removed (accepted), moved to the dead letters (it never will be), or left where
// it is together with every later entry (the backend cannot take it now).
//
// Up to kInFlight entries wait for their answers at once, taken in their queued order; an
// entry that touches a record an earlier unanswered entry touches waits for that answer
// first (ReplayWindow), so the backend sees the changes of one record in their order.
// Answers are settled in the queued order whatever order they come in: once one says the
// backend cannot take more, nothing further is sent, and neither it nor any later entry
// is settled. A later entry the backend took meanwhile stays queued, and the next replay
// sends it again under its idempotency key, which the backend answers from its record of
// the first time, so it is never stored twice.
//
// Accepted entries leave the outbox in batches: rewriting the outbox for each one held a
// replay to about a hundred entries a second. An entry accepted but not yet removed when
// the program dies is likewise sent again and answered from the backend's record.
class QueueReplay {
 public:
  using Json = nlohmann::ordered_json;

  QueueReplay(ApiService& api, std::optional<QString> sessionShop, ReplayProgress progress = {});

  QCoro::Task<ReplayReport> run(std::vector<Json> entries);

  static constexpr int kInFlight = 8;

 private:
  // One queued entry as the replay found it: sent, or settled without a request.
  struct Slot {
    enum class Plan { Send, OtherShop, DeadLetter };
    Json entry;
    Plan plan = Plan::Send;
    QString problem;  // why it goes to the dead letters unsent
    QString url;
    QString method;
    Json body;
    QSet<QString> resources;
    bool done = false;
    std::optional<ApiResult> answer;
  };

  Slot plan(Json entry) const;
  QCoro::Task<> work();
  QCoro::Task<ApiResult> send(const Slot& slot);
  void settleInOrder();
  // False once the replay has to pause.
  bool settle(const Slot& slot);
  bool settle(const Json& entry, const QString& method, const QString& url, const ApiResult& result);
  void pause(const ApiError& error);
  void accept(const QString& id);
  void removeAccepted();
  void deadLetter(const Json& entry, const QString& reason, std::optional<int> status, const Json& data);
  // Why an entry must not be sent to `url` with `method`; nothing when it may.
  std::optional<QString> unsafeTarget(const QUrl& url, const QString& method) const;

  // A batch leaves when it is this large or this old, whichever comes first.
  static constexpr int kRemovalBatch = 100;
  static constexpr qint64 kRemovalIntervalMs = 1000;

  ApiService& api_;
  std::optional<QString> sessionShop_;
  ReplayProgress progress_;
  ReplayReport report_;
  QSet<QString> accepted_;
  QElapsedTimer sinceRemoval_;

  std::vector<Slot> slots_;
  ReplayWindow window_;
  std::size_t nextToTake_ = 0;
  std::size_t nextToSettle_ = 0;
  // The entry whose answer said the backend cannot take more; nothing is sent after it.
  std::optional<std::size_t> haltedBy_;
  bool paused_ = false;
};
