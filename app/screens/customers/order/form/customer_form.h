#pragma once

#include <functional>

#include <QWidget>

#include "screens/customers/order/form/order_form_services.h"
#include "screens/customers/order/order_form_model.h"

class CustomerInfoSection;
class FulfillmentSection;
class InventorySection;
class KitButton;
class PaymentSection;
class QStackedWidget;
class VisionSection;

// The prescription order form on screen, a view over its OrderFormModel: a progress
// ring until the first loading has what the pickers need, then two columns at every
// width (customer, prescription, fulfilment; glasses, payment, the buttons), each
// scrolling by itself. Every field writes into the model and shows it again after each
// change; the model's messages float at the window's foot one after another.
class CustomerForm final : public QWidget {
  Q_OBJECT

 public:
  CustomerForm(OrderFormModel::Inputs inputs, OrderFormServices services, std::function<void()> onSaved,
               QWidget* parent = nullptr);
  ~CustomerForm() override;

  OrderFormModel& model() const { return *model_; }
  // The sections below are made when the progress ring first gives way; null before.
  bool isLoading() const;
  CustomerInfoSection* customer() const { return customer_; }
  FulfillmentSection* fulfillment() const { return fulfillment_; }
  InventorySection* inventory() const { return inventory_; }
  PaymentSection* payment() const { return payment_; }
  KitButton* resetButton() const { return reset_; }
  KitButton* saveButton() const { return save_; }

  // Checks the fields, showing each message under its field; saves when all pass.
  void _submitForm();

 private:
  QWidget* columns();
  void refresh();
  bool validate();
  void showNote(const FloatingNote& note);
  void afterSave(const OrderFormModel::SaveResult& result);
  void openReceipt(const nlohmann::ordered_json& record);

  OrderFormServices services_;
  OrderFormModel* model_;
  QStackedWidget* stack_;
  CustomerInfoSection* customer_ = nullptr;
  VisionSection* vision_ = nullptr;
  FulfillmentSection* fulfillment_ = nullptr;
  InventorySection* inventory_ = nullptr;
  PaymentSection* payment_ = nullptr;
  KitButton* reset_ = nullptr;
  KitButton* save_ = nullptr;
};
