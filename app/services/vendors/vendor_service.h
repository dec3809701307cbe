#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "plugins/result.h"
#include "services/http/api_error.h"

class ApiService;

// The shop's suppliers as the backend lists them ("/api/vendors"). For now only what the
// order form's vendor search reads.
class VendorService {
 public:
  using Json = nlohmann::ordered_json;
  // {"items": the vendors of the page, each with at least "id" and "name", "total": how
  // many match in all}.
  using VendorPage = Result<Json, ApiError>;

  explicit VendorService(ApiService& api);

  // One page of the shop's suppliers whose name, phone or city holds `query` (trimmed;
  // empty for all). Read through the REST client, so an unreachable backend answers the
  // cached page or an empty one; only a 404 fails.
  QCoro::Task<VendorPage> fetchVendors(QString shopId, int limit, int page = 1, QString query = {});

 private:
  ApiService& api_;
};
