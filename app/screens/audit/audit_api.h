#pragma once

#include <functional>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "screens/audit/audit_failure.h"

class ApiService;
class AuditFilters;

// The client of the backend's till audit and staff policies, through the shared REST
// client (its identity headers, response cache and outbox). It holds no state: every call
// reads the shop from the session afresh, and fails with "no session" before it sends
// anything when nobody is signed in. Answers are the backend's JSON objects.
class AuditApi {
 public:
  using Json = nlohmann::ordered_json;
  using Answer = Result<Json, AuditFailure>;
  using Done = Status<AuditFailure>;

  explicit AuditApi(ApiService& api);

  QCoro::Task<Answer> staffSummary(AuditFilters filters) const;
  // The sales the till left for a decision ("only_flagged"), decided since or not.
  QCoro::Task<Answer> discountLeakage(AuditFilters filters) const;
  QCoro::Task<Answer> voidHistory(AuditFilters filters, int page = 1) const;
  QCoro::Task<Answer> shiftHistory(AuditFilters filters, int page = 1) const;
  // The staff members and terminals to filter by.
  QCoro::Task<Answer> filters() const;
  // The owner's decision on a sale's discount; kept in the outbox when the backend cannot
  // take it now.
  QCoro::Task<Done> decideDiscount(QString saleId, bool approve) const;
  // {"owner": {"staff_id", "has_pin"}, "staff": [{"staff_id", "name", "policy"}]}.
  QCoro::Task<Answer> policies() const;
  // Never kept for later: a change of what staff may do is sent now or fails.
  QCoro::Task<Answer> savePolicy(QString staffId, Json changes) const;

 private:
  // A read under "/api/pos/audit/": the answer, a copy kept of an earlier answer to the
  // same parameters, or AuditOffline.
  // The shop's read at `path` with the parameters `paramsOf` makes for the session's shop;
  // without a session nothing is sent.
  QCoro::Task<Answer> read(QString path, std::function<Json(const QString& shop)> paramsOf) const;
  static std::optional<QString> tenant();

  ApiService& api_;
};
