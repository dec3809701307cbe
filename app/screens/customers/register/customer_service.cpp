/*
 * Turns register queries into backend requests and the JSON replies into typed pages. A read goes
 * from fetchCustomers to the path for its kind, and the reply then passes through one shared row
 * reader. Writes pick their path from the row's own type: a status change goes through
 * SyncService, a deletion straight to the API. Failures come back as values, in the backend's
 * words where it sent a message.
 */
#include "screens/customers/register/customer_service.h"

#include <functional>

#include <QUrl>
#include <QUrlQuery>

#include "core/json_values.h"
#include "screens/customers/register/register_status.h"
#include "services/http/api_service.h"
#include "services/http/api_url.h"
#include "services/sync/sync_service.h"

const QString CustomerService::kOrders = QStringLiteral("/api/prescriptions");
const QString CustomerService::kRepairs = QStringLiteral("/api/repairing");
const QString CustomerService::kBoth = QStringLiteral("/api/register");

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

// A body whose "message" is absent or not text falls back to the error's own message.
QString CustomerService::reasonOf(const ApiError& error) {
  const Json& message = json_values::member(error.body, "message");
  return message.is_string() ? QString::fromStdString(message.get<std::string>()) : error.message;
}

namespace {

// The rows of a reply, each read by `readRow`, and its total (see readPage).
RecordRead<CustomerPage> readRows(const Json& body,
                                  const std::function<RecordRead<CustomerItem>(const Json& element)>& readRow) {
  const Json& data = json_values::member(body, "data");
  // A null list is let through and reads as no rows; an object, a text or a number in its place
  // fails the whole reply.
  if (!data.is_null() && !data.is_array()) {
    return RecordError{QStringLiteral("type error: \"data\" is not a list")};
  }
  CustomerPage page;
  for (const Json& element : data.is_array() ? data : Json::array()) {
    if (!element.is_object()) {
      return RecordError{QStringLiteral("type error: a row is not a map")};
    }
    // The first unreadable row fails the reply, so the caller does not get a page with rows
    // silently missing.
    RecordRead<CustomerItem> row = readRow(element);
    if (!row.ok()) {
      return RecordError{row.error()};
    }
    page.items.push_back(row.value());
  }
  const Json& total = json_values::member(body, "total");
  if (total.is_null()) {
    page.total = static_cast<qint64>(page.items.size());
  } else if (total.is_number_integer()) {
    page.total = total.get<qint64>();
  } else if (total.is_number()) {
    // 12.9 becomes 12 here, and -3.5 becomes -3 and then 0 at the clamp below.
    page.total = static_cast<qint64>(total.get<double>());
  } else {
    return RecordError{QStringLiteral("type error: \"total\" is not a number")};
  }
  page.total = std::max<qint64>(page.total, 0);
  return page;
}

}  // namespace

RecordRead<CustomerPage> CustomerService::readPage(const Json& body, const QString& kind) {
  return readRows(body, [&kind](const Json& element) {
    return CustomerItem::fromJson(std::make_shared<const Json>(element), kind);
  });
}

RecordRead<CustomerPage> CustomerService::readMixedPage(const Json& body) {
  return readRows(body, [](const Json& element) -> RecordRead<CustomerItem> {
    const Json& kind = json_values::member(element, "kind");
    const Json& record = json_values::member(element, "record");
    // A "kind" that is not text compares unequal to both names and fails here, so the conversion
    // to a string further down only meets text.
    if (kind != "prescriptions" && kind != "repairing") {
      return RecordError{QStringLiteral("type error: a row's \"kind\" is neither kind")};
    }
    if (!record.is_object()) {
      return RecordError{QStringLiteral("type error: a row's \"record\" is not a map")};
    }
    return CustomerItem::fromJson(std::make_shared<const Json>(record), QString::fromStdString(kind.get<std::string>()));
  });
}

namespace {

// Path, parameters and kind are taken by value so that the coroutine keeps its own copies across
// the wait; `api` is a reference and must outlive it.
QCoro::Task<RecordRead<CustomerPage>> readKind(ApiService& api, QString path, Json params, QString kind) {
  QCoro::Task<ApiResult> reading = api.get(path, params);
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return RecordError{CustomerService::reasonOf(result.error())};
  }
  co_return CustomerService::readPage(result.value().body, kind);
}

}  // namespace

QCoro::Task<RecordRead<CustomerPage>> CustomerService::fetchCustomers(CustomerQuery query, ApiService& api) {
  const Json params = query.parameters(query.page, query.pageSize);
  if (query.kind == QLatin1String("all")) {
    QCoro::Task<ApiResult> reading = api.get(kBoth, params);
    const ApiResult result = co_await reading;
    if (!result.ok()) {
      co_return RecordError{reasonOf(result.error())};
    }
    co_return readMixedPage(result.value().body);
  }
  // An unknown kind gives an empty page without a request, not an error.
  if (query.kind != QLatin1String("prescriptions") && query.kind != QLatin1String("repairing")) {
    co_return CustomerPage{};
  }
  const QString path = query.kind == QLatin1String("prescriptions") ? kOrders : kRepairs;
  QCoro::Task<RecordRead<CustomerPage>> reading = readKind(api, path, params, query.kind);
  co_return co_await reading;
}

QString CustomerService::collectionOf(const CustomerItem& row) {
  return row.type == QLatin1String("prescriptions") ? kOrders : kRepairs;
}

nlohmann::ordered_json CustomerService::statusBody(const CustomerItem& row, const QString& status,
                                                   const QString& userId) {
  // The balance rule tests the status as it is written, after forWrite, not as it was picked: a
  // row with a balance of 250 sends 0.0 when that is "completed" and 250 otherwise.
  const QString sent = RegisterStatus::forWrite(status);
  return Json{{"user_id", userId.toStdString()},
              {"status", sent.toStdString()},
              {"balance", sent == QLatin1String("completed") ? 0.0 : row.balance}};
}

QCoro::Task<WriteOutcome> CustomerService::updateStatus(CustomerItem row, QString status, QString userId,
                                                        ApiService& api) {
  const Json body = statusBody(row, status, userId);
  QCoro::Task<WriteOutcome> writing =
      SyncService::queueRequest(body, ApiUrl::item(collectionOf(row), row.id), QStringLiteral("PUT"), api);
  co_return co_await writing;
}

QCoro::Task<RecordRead<bool>> CustomerService::deleteCustomer(CustomerItem row, QString userId, ApiService& api) {
  QUrl target(ApiUrl::item(collectionOf(row), row.id));
  QUrlQuery query;
  ApiUrl::setQueryValue(query, QStringLiteral("user_id"), userId);
  target.setQuery(query);
  // The user id travels in the query string, as this call passes no body; FullyEncoded gives the
  // URL's text in its percent-encoded form.
  QCoro::Task<ApiResult> removing = api.remove(target.toString(QUrl::FullyEncoded));
  const ApiResult result = co_await removing;
  if (!result.ok()) {
    co_return RecordError{CustomerService::reasonOf(result.error())};
  }
  co_return true;
}
