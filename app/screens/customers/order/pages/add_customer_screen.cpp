#include "screens/customers/order/pages/add_customer_screen.h"

#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/pages/customer_form_shell.h"
#include "screens/sales/staff_counter_chip.h"

AddCustomerScreen::AddCustomerScreen(OrderFormServices services, QWidget* parent)
    : QWidget(parent), form_(nullptr) {
  ApiService& api = services.api;
  form_ = new CustomerForm({}, std::move(services), [this] { _refreshHome(); });
  // Made inside the page: a chip without a parent that shows its session at once would
  // open as a window of its own and take the keyboard focus from the program's window.
  auto* staffChip = new StaffCounterChip(api, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CustomerFormShell({.title = l10n::text("add_prescription_customer"),
                                           .subtitle = l10n::text("add_customer_sub"),
                                           .icon = ui::Icon::UserPlus,
                                           .child = form_,
                                           .staffChip = staffChip}));
}

// The form shows the emptied order itself; the page has nothing of its own to show anew.
void AddCustomerScreen::_refreshHome() { update(); }
