#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "services/http/api_result.h"

class ApiService;

// The reads of repair jobs. The writes go through the outbox's queueRequest; status
// changes and deletions belong to the register.
class RepairingService {
 public:
  // The shop the jobs belong to: the first of the owner, branch, shop and user ids that
  // the settings hold.
  static std::optional<QString> getUserId();
  // The job with the id: the backend's answer as it comes (the record is its body), or
  // the cached or offline answer; a 404 fails.
  static QCoro::Task<ApiResult> getRepairingById(QString id, ApiService& api);
  // Today's count and amount of repair jobs and the latest jobs, as the backend counts
  // them: {"todayCount", "todayAmount", "recent"}.
  static QCoro::Task<ApiResult> getRepairingStats(ApiService& api);
};
