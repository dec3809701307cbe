/*
 * Adapts the vendor service to the callback through which the order form's model asks for vendors,
 * so the model needs no knowledge of the service or of failed reads.
 */
#include "screens/customers/order/form/order_form_services.h"

#include "services/vendors/vendor_service.h"

namespace {

QCoro::Task<nlohmann::ordered_json> vendorItems(VendorService& vendors, QString shopId, int limit, int page,
                                                QString query) {
  QCoro::Task<VendorService::VendorPage> fetching =
      vendors.fetchVendors(std::move(shopId), limit, page, std::move(query));
  const VendorService::VendorPage answer = co_await fetching;
  co_return answer.ok() ? answer.value()
                        : nlohmann::ordered_json{{"items", nlohmann::ordered_json::array()}, {"total", 0}};
}

}  // namespace

OrderFormModel::VendorFetch OrderFormServices::vendorFetch(VendorService& vendors) {
  // Holds the service by reference, so `vendors` must outlive every copy of the returned callback.
  return [&vendors](QString shopId, int limit, int page, QString query) {
    return vendorItems(vendors, std::move(shopId), limit, page, std::move(query));
  };
}
