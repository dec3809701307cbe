#include "services/vendors/vendor_service.h"

#include "services/http/api_service.h"
#include "services/http/api_url.h"

namespace {

using Json = VendorService::Json;

const QString kVendors = QStringLiteral("/api/vendors");
const QString kLedgerEntries = QStringLiteral("/api/vendors/ledger");

ApiError unreadable(const char* why) {
  ApiError error;
  error.message = QString::fromLatin1(why);
  return error;
}

// The page a list answer holds; "data" and "total" default to an empty list and 0 (the
// offline acknowledgement has neither), but one of another kind makes the answer unreadable.
// A "current_balance" beside them comes along when the backend gave it now: the cache's copy
// says what the balance was before the entries made since, which the page has counted.
VendorService::VendorPage pageOf(const Json& body, bool answeredNow) {
  if (!body.is_object()) {
    return unreadable("the list answer is not an object");
  }
  const Json items = body.value("data", Json::array());
  const Json total = body.value("total", Json(0));
  if (!items.is_array()) {
    return unreadable("the list answer's data is not a list");
  }
  if (!total.is_number_integer()) {
    return unreadable("the list answer's total is not a whole number");
  }
  Json page{{"items", items}, {"total", total}};
  // A ledger's page carries its vendor's balance as it stands.
  if (const auto balance = body.find("current_balance"); answeredNow && balance != body.end()) {
    page["current_balance"] = *balance;
  }
  return page;
}

std::string dayOf(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }

}  // namespace

VendorService::VendorService(ApiService& api) : api_(api) {}

QString VendorService::ledgerPath(const QString& vendorId) {
  return ApiUrl::item(kVendors, vendorId) + QStringLiteral("/ledger");
}

QCoro::Task<VendorService::VendorPage> VendorService::fetchVendors(QString shopId, int limit, int page,
                                                                   QString query) {
  // Every value as text, as the backend reads its query.
  Json params{{"user_id", shopId.toStdString()},
              {"q", query.trimmed().toStdString()},
              {"page", std::to_string(page)},
              {"limit", std::to_string(limit)}};
  return readPage(kVendors, std::move(params));
}

QCoro::Task<VendorService::VendorPage> VendorService::fetchLedger(QString vendorId, int page, QString type,
                                                                  std::optional<QDate> from, std::optional<QDate> to) {
  // The backend finds the shop from the vendor; "type" goes out even when it is "All".
  Json params{{"page", std::to_string(page)},
              {"limit", std::to_string(kLedgerPageSize)},
              {"type", type.toStdString()}};
  if (from) {
    params["dateFrom"] = dayOf(*from);
  }
  if (to) {
    params["dateTo"] = dayOf(*to);
  }
  return readPage(ledgerPath(vendorId), std::move(params));
}

QCoro::Task<VendorService::Done> VendorService::createVendor(Json body) { return post(kVendors, std::move(body)); }

QCoro::Task<VendorService::Done> VendorService::createVendor(ApiService& api, Json body) {
  VendorService vendors(api);
  QCoro::Task<Done> creating = vendors.createVendor(std::move(body));
  co_return co_await std::move(creating);
}

QCoro::Task<VendorService::Done> VendorService::addLedgerEntry(Json body) {
  return post(kLedgerEntries, std::move(body));
}

QCoro::Task<VendorService::Done> VendorService::deleteVendor(QString id) { return remove(ApiUrl::item(kVendors, id)); }

QCoro::Task<VendorService::Done> VendorService::deleteLedgerEntry(QString id) {
  return remove(ApiUrl::item(kLedgerEntries, id));
}

QCoro::Task<VendorService::VendorPage> VendorService::readPage(QString path, Json params) {
  QCoro::Task<ApiResult> reading = api_.get(std::move(path), std::move(params));
  const ApiResult result = co_await std::move(reading);
  if (!result.ok()) {
    co_return result.error();
  }
  co_return pageOf(result.value().body, !result.value().fromCache);
}

QCoro::Task<VendorService::Done> VendorService::post(QString path, Json body) {
  QCoro::Task<ApiResult> posting = api_.post(std::move(path), std::move(body));
  const ApiResult result = co_await std::move(posting);
  if (!result.ok()) {
    co_return result.error();
  }
  co_return Done{};
}

QCoro::Task<VendorService::Done> VendorService::remove(QString path) {
  QCoro::Task<ApiResult> removing = api_.remove(std::move(path));
  const ApiResult result = co_await std::move(removing);
  if (!result.ok()) {
    co_return result.error();
  }
  co_return Done{};
}
