/*
 * Sends the till audit's requests for the signed-in shop and turns each outcome into a JSON
 * object, a plain success or an AuditFailure. The audit reads differ only in path and parameters,
 * and share read(), which looks up the shop, builds the parameters for it, awaits the client and
 * sorts the result. Staff policies and the two writes repeat those steps themselves, since their
 * paths or checks differ. In each call the session is checked first, then an id where there is
 * one, and only then is anything sent.
 */
#include "screens/audit/audit_api.h"

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "screens/audit/audit_filters.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/http/server_message.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kAuditRoot = QStringLiteral("/api/pos/audit/");
constexpr int kPageSize = 200;

// Only an HTTP error carries a status, with the message taken from the server's answer. Each other
// kind of client error becomes Unsent, with the client's own message and no status.
AuditFailure failureOf(const ApiError& error) {
  if (error.kind == ApiError::Kind::Http) {
    return {AuditFailure::Kind::Http, error.status, serverMessage(error)};
  }
  return {AuditFailure::Kind::Unsent, std::nullopt, error.message};
}

// Exactly the offline acknowledgement of a read: an earlier answer kept in the cache
// never has this shape, and is answered as it stands.
bool isOfflineAcknowledgement(const ApiResponse& response) {
  const Json& data = json_values::member(response.body, "data");
  return !response.fromCache && ApiService::isOfflineAck(response) && data.is_array() && data.empty();
}

// Callers may look up members in the answer without testing its type first: an array, text or null
// in the body becomes NotAnObject here, with the response's status kept.
AuditApi::Answer objectOf(const ApiResponse& response) {
  if (!response.body.is_object()) {
    return AuditFailure(AuditFailure::Kind::NotAnObject, response.status,
                        QStringLiteral("The answer is not a JSON object"));
  }
  return response.body;
}

// Takes the parameters by value and returns the extended copy. Numbers are sent as text, like the
// filters' own values: page 2 gives "page": "2" and "limit": "200".
Json paged(Json params, int page) {
  params["page"] = std::to_string(page);
  params["limit"] = std::to_string(kPageSize);
  return params;
}

}  // namespace

AuditApi::AuditApi(ApiService& api) : api_(api) {}

std::optional<QString> AuditApi::tenant() {
  std::optional<QString> shop = SettingsStore::instance().get(keys::shopId);
  // An empty shop id counts as signed out, the same as a missing one.
  if (!shop || shop->isEmpty()) {
    return std::nullopt;
  }
  return shop;
}

// Path and builder are taken by value because the coroutine outlives the call: the methods below
// return its task at once, and references to their temporaries would dangle after the first
// suspension.
QCoro::Task<AuditApi::Answer> AuditApi::read(QString path, std::function<Json(const QString& shop)> paramsOf) const {
  const std::optional<QString> shop = tenant();
  if (!shop) {
    co_return AuditFailure(AuditFailure::Kind::NoSession);
  }
  QCoro::Task<ApiResult> reading = api_.get(kAuditRoot + path, paramsOf(*shop));
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return failureOf(result.error());
  }
  // Has to come before objectOf(), which would pass an acknowledgement with an object body on as
  // if it were a real, empty answer.
  if (isOfflineAcknowledgement(result.value())) {
    co_return AuditFailure(AuditOffline{});
  }
  co_return objectOf(result.value());
}

QCoro::Task<AuditApi::Answer> AuditApi::staffSummary(AuditFilters filters) const {
  return read(QStringLiteral("staff-summary"), [filters](const QString& shop) { return filters.toParams(shop); });
}

QCoro::Task<AuditApi::Answer> AuditApi::discountLeakage(AuditFilters filters) const {
  // The filters are captured by value, and toParams() takes its default time when the builder
  // runs, so the period is counted from the moment of sending.
  return read(QStringLiteral("discount-leakage"), [filters](const QString& shop) {
    Json params = filters.toParams(shop);
    params["only_flagged"] = "1";
    return params;
  });
}

QCoro::Task<AuditApi::Answer> AuditApi::voidHistory(AuditFilters filters, int page) const {
  return read(QStringLiteral("void-history"),
              [filters, page](const QString& shop) { return paged(filters.toParams(shop), page); });
}

QCoro::Task<AuditApi::Answer> AuditApi::shiftHistory(AuditFilters filters, int page) const {
  return read(QStringLiteral("shift-history"),
              [filters, page](const QString& shop) { return paged(filters.toParams(shop), page); });
}

QCoro::Task<AuditApi::Answer> AuditApi::filters() const {
  // Only the shop is sent: the choices to filter by do not depend on the filters in use. The
  // nested braces make an object with one member, not an array.
  return read(QStringLiteral("filters"), [](const QString& shop) { return Json{{"user_id", shop.toStdString()}}; });
}

QCoro::Task<AuditApi::Done> AuditApi::decideDiscount(QString saleId, bool approve) const {
  const std::optional<QString> shop = tenant();
  if (!shop) {
    co_return AuditFailure(AuditFailure::Kind::NoSession);
  }
  if (saleId.isEmpty()) {
    co_return AuditFailure(AuditFailure::Kind::NoId);
  }
  const Json body{{"user_id", shop->toStdString()}, {"decision", approve ? "approve" : "reject"}};
  QCoro::Task<ApiResult> sending = api_.post(ApiUrl::item(kAuditRoot + QStringLiteral("approvals"), saleId), body);
  const ApiResult result = co_await sending;
  if (!result.ok()) {
    co_return failureOf(result.error());
  }
  // The body is not examined, so a decision the client accepted for its outbox counts as done too.
  co_return Done{};
}

// Does not go through read(), which would put the audit root before the path; the order of checks
// is the same.
QCoro::Task<AuditApi::Answer> AuditApi::policies() const {
  const std::optional<QString> shop = tenant();
  if (!shop) {
    co_return AuditFailure(AuditFailure::Kind::NoSession);
  }
  QCoro::Task<ApiResult> reading =
      api_.get(QStringLiteral("/api/pos/staff/policies"), Json{{"user_id", shop->toStdString()}});
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return failureOf(result.error());
  }
  if (isOfflineAcknowledgement(result.value())) {
    co_return AuditFailure(AuditOffline{});
  }
  co_return objectOf(result.value());
}

QCoro::Task<AuditApi::Answer> AuditApi::savePolicy(QString staffId, Json changes) const {
  const std::optional<QString> shop = tenant();
  if (!shop) {
    co_return AuditFailure(AuditFailure::Kind::NoSession);
  }
  if (staffId.isEmpty()) {
    co_return AuditFailure(AuditFailure::Kind::NoId);
  }
  Json body{{"user_id", shop->toStdString()}};
  // The changes become top-level members of the body, next to the shop id. Without changes, the
  // body holds the shop id alone.
  for (const auto& [key, value] : changes.items()) {
    body[key] = value;
  }
  const QString path = ApiUrl::item(QStringLiteral("/api/pos/staff"), staffId) + QStringLiteral("/policy");
  QCoro::Task<ApiResult> sending = api_.put(path, std::move(body));
  const ApiResult result = co_await sending;
  if (!result.ok()) {
    co_return failureOf(result.error());
  }
  // Unlike decideDiscount(), this hands the answer back, so a success status without a JSON object
  // still ends as a failure.
  co_return objectOf(result.value());
}
