#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "screens/customers/order/form/order_form_services.h"
#include "services/vendors/vendor_service.h"
#include "services/whatsapp/whatsapp_service.h"
#include "signed_in_owner.h"

// A local backend with a shop's stock, vendors and earlier orders, and the services an
// order page works with, for the tests of the order form on screen.
class OrderScreenFixture {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* kShop = "shop-1";

  OrderScreenFixture();

  // Before each test: the backend emptied, the process-wide state put back, kShop signed in.
  void reset();
  // Documents of kShop in a collection ("/api/inventory/frames", "/api/prescriptions", ...);
  // answers their ids.
  QStringList add(const QString& collection, const std::vector<Json>& rows);
  // shop_documents::addStock for kShop.
  void addShopStock();

  OrderFormServices services(std::function<QWidget*(const Json&)> receiptPage = {});
  BackendProcess& backend() { return owner_.backend; }
  ApiService& api() { return *owner_.api; }
  FakeConnectivity& network() { return *owner_.network; }
  // The requests the backend received with `method` for `path`, oldest first.
  std::vector<Json> requestsTo(const QString& method, const QString& path);

 private:
  SignedInOwner owner_;
  std::unique_ptr<WhatsAppService> whatsapp_;
  std::unique_ptr<VendorService> vendors_;
};
