/*
 * Fetches the signed-in shop's totals and turns the JSON answer into a KpiRecord. load() reads the
 * shop id from the settings, asks the backend and sorts what comes back into one outcome kind,
 * handing the body to parse() only at status 200. parse() reads the members through amount(),
 * count() and weeks(), and one unreadable member discards the whole record.
 */
#include "screens/dashboard/dashboard_totals.h"

#include <cmath>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/http/api_service.h"
#include "services/http/read_failure.h"

namespace {

using Json = nlohmann::ordered_json;

// Absent and null are 0; a number is itself; anything else is not readable.
std::optional<double> amount(const Json& body, const char* name) {
  const Json& value = json_values::member(body, name);
  if (value.is_null()) {
    return 0.0;
  }
  if (!value.is_number()) {
    return std::nullopt;
  }
  return value.get<double>();
}

// Truncates toward zero: 7.9 gives 7 and -7.9 gives -7. Infinity and NaN are refused first,
// because converting them to an integer is undefined.
std::optional<qint64> count(const Json& body, const char* name) {
  const std::optional<double> value = amount(body, name);
  if (!value || !std::isfinite(*value)) {
    return std::nullopt;
  }
  return static_cast<qint64>(std::trunc(*value));
}

std::optional<std::array<double, 4>> weeks(const Json& body) {
  const Json& value = json_values::member(body, "weeklyRevenue");
  std::array<double, 4> result{};
  if (value.is_null()) {
    return result;
  }
  if (!value.is_array()) {
    return std::nullopt;
  }
  // The kinds are checked before the length, so a list with a string in it is unreadable even when
  // it is not four long. It also means get<double>() below meets numbers only.
  for (const Json& week : value) {
    if (!week.is_null() && !week.is_number()) {
      return std::nullopt;
    }
  }
  if (value.size() != result.size()) {
    return result;
  }
  for (std::size_t i = 0; i < result.size(); ++i) {
    result[i] = value[i].is_null() ? 0.0 : value[i].get<double>();
  }
  return result;
}

void log(const QString& reason) { qDebug("Dashboard calculations error: %s", qUtf8Printable(reason)); }

}  // namespace

std::optional<KpiRecord> DashboardTotals::parse(const Json& body) {
  if (!body.is_object()) {
    return std::nullopt;
  }
  const auto revenue = amount(body, "monthlyRevenue");
  const auto growth = count(body, "customerGrowth");
  const auto pending = amount(body, "pendingAccounts");
  const auto debtors = count(body, "debtorCount");
  const auto expenses = amount(body, "storeExpenses");
  const auto cashIn = amount(body, "totalCashIn");
  const auto weekly = weeks(body);
  // These test whether a value could be read, not the value itself: a revenue of 0 passes.
  if (!revenue || !growth || !pending || !debtors || !expenses || !cashIn || !weekly) {
    return std::nullopt;
  }
  return KpiRecord{*revenue, *growth, *pending, *debtors, *expenses, *cashIn, *weekly};
}

QCoro::Task<TotalsOutcome> DashboardTotals::load(ApiService& api) {
  // A missing setting and an empty one both end as NoShop, before a request is made.
  const QString shop = SettingsStore::instance().get(keys::shopId).value_or(QString());
  if (shop.isEmpty()) {
    co_return TotalsOutcome{TotalsOutcome::Kind::NoShop};
  }
  QCoro::Task<ApiResult> asking =
      api.get(QStringLiteral("/api/sales/totals"), Json{{"user_id", shop.toStdString()}});
  const ApiResult answer = co_await asking;
  if (!answer) {
    log(answer.error().message);
    co_return TotalsOutcome{TotalsOutcome::Kind::NoData};
  }
  // Asked before the status test, which would otherwise turn a failure with a status other than
  // 200 into NoData.
  if (const std::optional<ReadFailure> failure = readFailureOf(answer)) {
    co_return TotalsOutcome{*failure == ReadFailure::ServerFailed ? TotalsOutcome::Kind::ServerFailed
                                                                  : TotalsOutcome::Kind::Offline};
  }
  if (answer.value().status != 200) {
    co_return TotalsOutcome{TotalsOutcome::Kind::NoData};
  }
  const std::optional<KpiRecord> record = parse(answer.value().body);
  if (!record) {
    log(QStringLiteral("the answer is not a record of totals"));
    co_return TotalsOutcome{TotalsOutcome::Kind::NoData};
  }
  co_return TotalsOutcome{TotalsOutcome::Kind::Figures, *record};
}
