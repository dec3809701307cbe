/*
 * Looks up earlier orders over HTTP and works out the power values and the pickers' start locally.
 * searchCustomers turns away short queries and sessions without a shop before sending anything,
 * then hands the answer to recordsOf, which gives either the records or a reason to log.
 */
#include "screens/customers/model/customer_form_helpers.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "services/session/session_keys.h"
#include "services/http/api_service.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kNewestOrders = 10;
constexpr int kMostHundredths = 2400;
constexpr int kStepHundredths = 25;

void logFailure(const QString& error) {
  qDebug("%s", qUtf8Printable(QStringLiteral("❌ Customer search error: ") + error));
}

// The order records of an answer, or the reason there are none to show.
std::pair<QList<Json>, std::optional<QString>> recordsOf(const ApiResult& result) {
  if (!result.ok()) {
    return {{}, result.error().message};
  }
  const Json& body = result.value().body;
  if (!body.is_object()) {
    return {{}, QStringLiteral("the answer is not an object")};
  }
  const auto data = body.find("data");
  // A missing or null "data" counts as no orders found rather than a failure, so nothing is
  // logged.
  if (data == body.end() || data->is_null()) {
    return {{}, std::nullopt};
  }
  if (!data->is_array()) {
    return {{}, QStringLiteral("\"data\" is not a list")};
  }
  QList<Json> records;
  for (const Json& record : *data) {
    // One entry that is not an object discards the whole answer, including the records already
    // collected.
    if (!record.is_object()) {
      return {{}, QStringLiteral("an order in \"data\" is not an object")};
    }
    records.append(record);
  }
  return {records, std::nullopt};
}

}  // namespace

// The query is taken by value, so the coroutine keeps its own copy while suspended. The service is
// held by reference and has to outlive the task.
QCoro::Task<QList<Json>> CustomerFormHelpers::searchCustomers(ApiService& api, QString query) {
  const QString trimmed = query.trimmed();
  // One or two characters match too much to be worth a request.
  if (trimmed.size() == 1 || trimmed.size() == 2) {
    co_return QList<Json>();
  }
  const std::optional<QString> shopId = SessionKeys::shopId();
  if (!shopId) {
    co_return QList<Json>();
  }
  Json params{
      {"user_id", shopId->toStdString()}, {"limit", kNewestOrders}, {"sortBy", "created_at"}, {"sortDir", "DESC"}};
  if (!trimmed.isEmpty()) {
    params["q"] = trimmed.toStdString();
  }
  QCoro::Task<ApiResult> request = api.get(QStringLiteral("/api/prescriptions"), std::move(params));
  const ApiResult result = co_await request;
  auto [records, failure] = recordsOf(result);
  // The records are empty on a failure, so the caller sees the same as for no match; only the log
  // tells them apart.
  if (failure) {
    logFailure(*failure);
  }
  co_return records;
}

QStringList CustomerFormHelpers::generateEyeValues() {
  // Whole hundredths, so every step is exact.
  QStringList values;
  for (int hundredths = -kMostHundredths; hundredths <= kMostHundredths; hundredths += kStepHundredths) {
    // The sign is put on separately, because -25 / 100 is 0 and would lose it, and a negative
    // remainder would print its own minus. For -325 the magnitude 325 gives 3 and 25, hence
    // "-3.25"; for 300 the remainder 0 is padded to "00", hence "+3.00".
    const int magnitude = std::abs(hundredths);
    const QString number = QStringLiteral("%1.%2").arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    values.append(hundredths > 0 ? QLatin1Char('+') + number : hundredths < 0 ? QLatin1Char('-') + number : number);
  }
  return values;
}

QDateTime CustomerFormHelpers::dueDateStart(const QString& fieldText, const QDateTime& now) {
  for (const QString& pattern : {QStringLiteral("dd/MM/yyyy HH:mm"), QStringLiteral("dd/MM/yyyy")}) {
    // The pattern has to match the whole text, so "05/03/2024" fails the first one and is read by
    // the second.
    const QDateTime start = QDateTime::fromString(fieldText, pattern);
    if (start.isValid()) {
      return start;
    }
  }
  return now;
}
