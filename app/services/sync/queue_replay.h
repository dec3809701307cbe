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

class ApiService;

// One walk through the outbox on behalf of the signed-in shop. Each entry is sent once,
// then removed (accepted), moved to the dead letters (it never will be), or left where
// it is together with every later entry (the backend cannot take it now).
//
// Accepted entries leave the outbox in batches: rewriting the whole settings file for
// each one held a replay to about a hundred entries a second. An entry accepted but not
// yet removed when the program dies is sent again by the next replay under the same
// idempotency key, and the backend answers it from its record of the first time, so it
// is never stored twice.
class QueueReplay {
 public:
  using Json = nlohmann::ordered_json;

  QueueReplay(ApiService& api, std::optional<QString> sessionShop, ReplayProgress progress = {});

  QCoro::Task<ReplayReport> run(std::vector<Json> entries);

 private:
  // False once the replay has to pause.
  QCoro::Task<bool> replay(Json entry);
  bool settle(const Json& entry, const QString& method, const QString& url, const ApiResult& result);
  void pause(std::optional<int> status, std::optional<ApiError::Kind> failure);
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
};
