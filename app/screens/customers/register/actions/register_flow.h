#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/actions/register_notice.h"
#include "screens/customers/register/customer_item.h"

class ApiService;
class CustomerRegisterModel;
class WhatsAppService;
namespace plugins {
class UrlLauncher;
}  // namespace plugins

// A row's status change and what a completion brings (the balance-clearance sale and the
// completion notice), and the pickup reminder. The register shows the change at once
// and takes it back when the backend refuses it; the flow's messages go out as notices
// for the screen to show. Nothing is shown or redrawn once the flow is gone.
class RegisterFlow final : public QObject {
  Q_OBJECT

 public:
  struct Services {
    ApiService& api;
    WhatsAppService& whatsapp;
    // The system's link handling for the click-to-chat fallback; null where there is none.
    plugins::UrlLauncher* urlLauncher = nullptr;
  };

  RegisterFlow(Services services, CustomerRegisterModel& model, QObject* parent = nullptr);

  // "completed" (or "delivered") clears the balance, records the sale of what was owed
  // and notifies the customer, in that order; a refused change changes nothing at all.
  QCoro::Task<> changeStatus(CustomerItem row, QString status);
  // Posts the sale of the row's balance (as shown before completion) when it is above 0.
  QCoro::Task<> postSaleFromCustomer(CustomerItem row);
  // Through the gateway only, when it is linked and automatic completion notices are on.
  QCoro::Task<> sendOrderCompletedWhatsApp(CustomerItem row);
  // Through the gateway when it is linked, else as a chat opened with the text ready.
  QCoro::Task<> sendPickupReminder(CustomerItem row);

 signals:
  void notice(const RegisterNotice& notice);

 private:
  Services services_;
  CustomerRegisterModel& model_;
};
