/*
 * Wraps the order form for a stored order and closes the page. Saving and the back button both end
 * in finish(), which differs only in the value it reports.
 */
#include "screens/customers/order/pages/edit_customer_screen.h"

#include <QVBoxLayout>

#include "core/navigator.h"
#include "l10n/localizer.h"
#include "screens/customers/order/form/customer_form.h"
#include "screens/customers/order/pages/customer_form_shell.h"

// form_ must stay declared before shell_: members are initialised in that order, and the shell is
// given the form.
EditCustomerScreen::EditCustomerScreen(nlohmann::ordered_json record, QString id, OrderFormServices services,
                                       QWidget* parent)
    : QWidget(parent),
      form_(new CustomerForm({.existingData = std::move(record), .customerId = std::move(id), .isEdit = true},
                             std::move(services), [this] { finish(true); })),
      shell_(new CustomerFormShell({.title = l10n::text("edit_prescription_customer"),
                                    .subtitle = l10n::text("edit_customer_sub"),
                                    .icon = ui::Icon::Pencil,
                                    .child = form_,
                                    .onBack = [this] { finish(false); }})) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell_);
}

void EditCustomerScreen::finish(bool saved) {
  emit closed(saved);
  // A slot of closed() may already have taken the page off; popping without this check would then
  // remove the page beneath.
  if (Navigator* navigator = Navigator::of(this); navigator != nullptr && navigator->top() == this) {
    navigator->pop();
  }
}
