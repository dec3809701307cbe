#pragma once

#include <QWidget>

#include "screens/customers/order/form/order_form_services.h"

class CustomerForm;

// The page of a new prescription order, as the home screen shows it: the form for a new
// order under a header with the till's staff chip. The form empties itself after each
// save for the next order.
class AddCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit AddCustomerScreen(OrderFormServices services, QWidget* parent = nullptr);

  CustomerForm* form() const { return form_; }

 private:
  void _refreshHome();

  CustomerForm* form_;
};
