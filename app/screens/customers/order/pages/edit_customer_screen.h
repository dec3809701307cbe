#pragma once

#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/customers/order/form/order_form_services.h"

class CustomerForm;
class CustomerFormShell;

// The page that changes a stored prescription order, opened over the customer register
// with the order's record and id. A save closes it with true; the back button closes it
// with nothing.
class EditCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  EditCustomerScreen(nlohmann::ordered_json record, QString id, OrderFormServices services, QWidget* parent = nullptr);

  CustomerForm* form() const { return form_; }

 signals:
  // The page is done: `saved` after a save, false after the back button.
  void closed(bool saved);

 private:
  void finish(bool saved);

  CustomerForm* form_;
  CustomerFormShell* shell_;
};
