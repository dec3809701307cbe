#include "services/vendors/vendor_service.h"

#include "services/http/api_service.h"

namespace {

using Json = VendorService::Json;

// The page as the order form reads it; a member of another kind counts as absent.
Json pageOf(const Json& body) {
  const auto data = body.is_object() ? body.find("data") : body.end();
  const auto total = body.is_object() ? body.find("total") : body.end();
  return Json{{"items", data != body.end() && data->is_array() ? *data : Json::array()},
              {"total", total != body.end() && total->is_number() ? *total : Json(0)}};
}

}  // namespace

VendorService::VendorService(ApiService& api) : api_(api) {}

QCoro::Task<VendorService::VendorPage> VendorService::fetchVendors(QString shopId, int limit, int page,
                                                                   QString query) {
  // Every value as text, as the backend reads its query.
  Json params{{"user_id", shopId.toStdString()},
              {"q", query.trimmed().toStdString()},
              {"page", std::to_string(page)},
              {"limit", std::to_string(limit)}};
  QCoro::Task<ApiResult> reading = api_.get(QStringLiteral("/api/vendors"), std::move(params));
  const ApiResult result = co_await reading;
  if (!result.ok()) {
    co_return result.error();
  }
  co_return pageOf(result.value().body);
}
