/*
 * Creates the screens behind the menu ids and wires them to the shared services. build() picks the
 * screen by id and falls back to a placeholder when a service it needs is absent. The private
 * helpers assemble service bundles whose callbacks create receipt and edit pages later, most of
 * them pushing the page onto the navigator found from the calling widget. Those callbacks capture
 * copies and references to services but never this object, so they do not depend on its lifetime;
 * the services they refer to must outlive them.
 */
#include "screens/home/home_pages.h"

#include <QLabel>

#include "screens/customers/order/pages/add_customer_screen.h"
#include "screens/customers/receipt/customer_detail_screen.h"
#include "screens/customers/order/pages/edit_customer_screen.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/home/home_menu.h"
#include "core/navigator.h"
#include "screens/audit/page/owner_audit_screen.h"
#include "screens/customers/register/search_customer_screen.h"
#include "screens/home/placeholder_page.h"
#include "screens/repairing/pages/add_repairing_customer_screen.h"
#include "screens/repairing/pages/edit_repairing_customer_screen.h"
#include "screens/repairing/receipt/repairing_customer_receipt_screen.h"
#include "screens/sales/sales_screen.h"
#include "screens/inventory/inventory_pages.h"
#include "screens/shop/my_shop_screen.h"
#include "screens/shop/whatsapp/whatsapp_settings_card.h"
#include "screens/staff/staff_management_screen.h"
#include "screens/tools/instructions/help_center_screen.h"
#include "screens/tools/vision_tools/vision_tools_screen.h"

namespace {

// A page pushed on top of the shell: its back request takes it off again.
template <typename Page>
QWidget* closedOnBack(Page* page) {
  // The navigator is looked up when back is pressed, not now, because the page has not been pushed
  // yet. With the page as context the connection ends when the page does; without a navigator the
  // request does nothing.
  QObject::connect(page, &Page::backRequested, page, [page] {
    if (Navigator* navigator = Navigator::of(page)) {
      navigator->pop();
    }
  });
  return page;
}

}  // namespace

HomePages::HomePages(HomeServices services, std::function<void(int id)> navigate)
    : services_(std::move(services)), navigate_(std::move(navigate)) {}

QWidget* HomePages::build(int id, QWidget* parent) const {
  if (id == 0) {
    // The calculators callback refers to the currency provider itself, not to this object, so the
    // dashboard may call it for as long as the provider lives.
    return new DashboardScreen(DashboardServices{services_.api, services_.currency, services_.urlLauncher, navigate_,
                                                 &HomePages::helpCenter,
                                                 [&currency = services_.currency] { return visionTools(currency); },
                                                 services_.link},
                               parent);
  }
  if (id == 2) {
    return new SearchCustomerScreen(registerServices(), parent);
  }
  if (id == 3) {
    return new AddRepairingCustomerScreen(repairPageServices(), parent);
  }
  if (id == 4) {
    return new SalesScreen({.api = services_.api,
                            .currency = services_.currency,
                            .printer = services_.devices.printer,
                            .audio = services_.devices.audio,
                            .urlLauncher = services_.urlLauncher,
                            .fileDialogs = services_.devices.fileDialogs},
                           parent);
  }
  if (id == 5) {
    return InventoryPages::stockControl({services_.api, services_.devices.connectivity, &services_.currency,
                                         services_.devices.fileDialogs, services_.devices.printer},
                                        parent);
  }
  if (id == 7) {
    return new StaffManagementScreen(services_.api, parent);
  }
  if (id == 8) {
    return new OwnerAuditScreen({.api = services_.api,
                                 .tabs = {.currency = services_.currency,
                                          .dialogs = services_.devices.fileDialogs,
                                          .printer = services_.devices.printer}},
                                parent);
  }
  if (id == 9) {
    return new VisionToolsScreen({.currency = &services_.currency}, parent);
  }
  // Both services are optional pointers and must be set before they are dereferenced below. If
  // either is missing, id 6 falls through to the placeholder.
  if (id == 6 && services_.firestore && services_.whatsapp) {
    return new MyShopScreen(MyShopServices{services_.api, services_.auth, *services_.firestore, services_.currency,
                                           services_.devices.fileDialogs, services_.whatsapp,
                                           [whatsapp = services_.whatsapp, &auth = services_.auth] {
                                             return new WhatsAppSettingsCard(
                                                 WhatsAppCardServices::ofSignedInShop(*whatsapp, auth));
                                           }},
                            parent);
  }
  // orderFormServices() dereferences `orders`, so this test must come first.
  if (id == 1 && services_.orders) {
    return new AddCustomerScreen(orderFormServices(), parent);
  }
  // Reached by unknown ids and by known ones whose services are missing. Id 1 without order
  // services gives a placeholder titled "Add Customer"; id 12 matches no entry and ends at the
  // label below.
  for (const MenuEntry& entry : HomeMenu::all()) {
    if (entry.id == id) {
      return new PlaceholderPage(QLatin1String(entry.title), PlaceholderPage::Back::None, parent);
    }
  }
  auto* missing = new QLabel(QStringLiteral("Page not found"), parent);
  missing->setAlignment(Qt::AlignCenter);
  return missing;
}

RepairPageServices HomePages::repairPageServices() const {
  // The receipt devices are copied into the callback, which makes a new receipt page for each
  // record it is given.
  return {services_.api, services_.currency,
          [&api = services_.api, devices = receiptDevices()](const nlohmann::ordered_json& record) {
            return new RepairingCustomerReceiptScreen(api, record, devices);
          }};
}

OrderFormServices HomePages::orderFormServices() const {
  // Requires `orders` to be set; build() and registerServices() both check it before calling.
  // Working on a copy keeps the receipt callback out of the shared services.
  OrderFormServices orders = *services_.orders;
  orders.receiptPage = [devices = receiptDevices()](const nlohmann::ordered_json& record) {
    return new CustomerDetailScreen(record, devices);
  };
  return orders;
}

RegisterServices HomePages::registerServices() const {
  RegisterServices services{.api = services_.api,
                            .whatsapp = services_.whatsapp,
                            .urlLauncher = services_.urlLauncher,
                            .fileDialogs = services_.devices.fileDialogs};
  services.screens.viewRepair = [&api = services_.api, devices = receiptDevices()](QWidget* context,
                                                                                  const CustomerItem& row) {
    if (Navigator* navigator = Navigator::of(context)) {
      // A row that carries its full record opens from it; otherwise the receipt page gets only the
      // id, along with the API service.
      navigator->push(row.raw ? new RepairingCustomerReceiptScreen(api, *row.raw, devices)
                              : new RepairingCustomerReceiptScreen(api, row.id, devices));
    }
  };
  services.screens.editRepair = [pages = repairPageServices()](QWidget* context, const CustomerItem& row,
                                                              RegisterScreens::Closed closed) {
    Navigator* navigator = Navigator::of(context);
    // Checked before the page is made: a page created without a navigator to take it would have no
    // owner. Editing also needs the full record, so a row without one opens nothing.
    if (!navigator || !row.raw) {
      return;
    }
    auto* page = new EditRepairingCustomerScreen(row.id, *row.raw, pages);
    // Connected before the push, so no close can be missed. `closed` is this call's own copy and
    // may be moved from.
    QObject::connect(page, &EditRepairingCustomerScreen::closed, page, std::move(closed));
    navigator->push(page);
  };
  services.screens.viewOrder = [devices = receiptDevices()](QWidget* context, const CustomerItem& row) {
    Navigator* navigator = Navigator::of(context);
    // Unlike a repair receipt, an order's receipt cannot be opened by id alone, so a row without
    // its record is ignored.
    if (navigator && row.raw) {
      navigator->push(new CustomerDetailScreen(*row.raw, devices));
    }
  };
  // Without order services the edit callback is left as RegisterServices created it, while viewing
  // orders still works because it needs only the receipt devices.
  if (services_.orders) {
    services.screens.editOrder = [orders = orderFormServices()](QWidget* context, const CustomerItem& row,
                                                                RegisterScreens::Closed closed) {
      Navigator* navigator = Navigator::of(context);
      if (!navigator || !row.raw) {
        return;
      }
      // The record comes before the id here, the reverse of the repair edit page's constructor.
      auto* page = new EditCustomerScreen(*row.raw, row.id, orders);
      QObject::connect(page, &EditCustomerScreen::closed, page, std::move(closed));
      navigator->push(page);
    };
  }
  return services;
}

ReceiptDevices HomePages::receiptDevices() const {
  return {.printer = services_.devices.printer,
          .sharer = services_.devices.sharer,
          .fileDialogs = services_.devices.fileDialogs,
          .urlLauncher = services_.urlLauncher};
}

QWidget* HomePages::visionTools(CurrencyProvider& currency) {
  // `pushed` sets this page apart from the one build() makes for id 9, which sits inside the shell
  // and has no back handler. The page is returned without a parent, so the caller has to place it.
  return closedOnBack(new VisionToolsScreen({.currency = &currency, .pushed = true}));
}

QWidget* HomePages::helpCenter() {
  return closedOnBack(new HelpCenterScreen);
}
