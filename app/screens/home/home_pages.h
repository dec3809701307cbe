#pragma once

#include <functional>

#include "screens/customers/order/form/order_form_services.h"
#include "screens/customers/register/actions/register_services.h"
#include "screens/home/home_services.h"
#include "screens/receipts/receipt_devices.h"
#include "screens/repairing/pages/repair_page_services.h"

class CurrencyProvider;
class QWidget;

// Builds the page of a menu id, a new one on every call: the dashboard for 0, the
// pages of ids 1 to 9, and for any other id a page that says it is not found.
class HomePages {
 public:
  HomePages(HomeServices services, std::function<void(int id)> navigate);

  // Built inside `parent`, so that its widgets take their style once, where they will
  // be shown; moved there afterwards, the whole page would be styled a second time.
  QWidget* build(int id, QWidget* parent) const;

  // The pages the dashboard opens on top of the shell, each with a way back.
  static QWidget* visionTools(CurrencyProvider& currency);
  static QWidget* helpCenter();

 private:
  // The register's services: the receipt and edit pages of repair jobs, and of orders
  // when the order pages are there.
  RegisterServices registerServices() const;
  // The order pages' services, whose saved order opens its receipt.
  OrderFormServices orderFormServices() const;
  // The repair pages' services, whose new job opens its receipt.
  RepairPageServices repairPageServices() const;
  // What the receipt pages print, save and send with.
  ReceiptDevices receiptDevices() const;

  HomeServices services_;
  std::function<void(int)> navigate_;
};
