#pragma once

#include <memory>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/actions/register_deletion.h"
#include "screens/customers/register/actions/register_services.h"

class CustomerRegisterModel;
class RegisterFlow;
class QWidget;

// What the user does with the register's rows: open a row's receipt or edit page, delete
// rows, export the register, chat with or call a customer, change a status and send a
// reminder. Messages are shown over the register screen, and only while it is there.
class RegisterActions final : public QObject {
  Q_OBJECT

 public:
  RegisterActions(RegisterServices services, CustomerRegisterModel& model, QWidget* screen);
  ~RegisterActions() override;

  void viewCustomer(const CustomerItem& row);
  // The page is loaded again only when the edit page saved.
  void editCustomer(const CustomerItem& row);
  void deleteCustomer(const CustomerItem& row);
  void deleteSelectedCustomers();
  void exportToExcel();
  void openWhatsApp(const CustomerItem& row);
  void changeStatus(const CustomerItem& row, const QString& status);
  void sendPickupReminder(const CustomerItem& row);
  void callCustomer(const CustomerItem& row);
  // The ready-for-collection text as a chat; `shopName` and `currency` stand in for
  // settings the shop has not saved.
  void sendDeliveryNotice(const CustomerItem& row, const QString& shopName, const QString& currency);

  RegisterFlow* flow() const { return flow_; }
  RegisterDeletion* deletion() const { return deletion_; }

 private:
  QCoro::Task<bool> confirm(RegisterDeletion::Question question, QString title, QString text);
  void openChat(const QString& phone, const QString& text);

  RegisterServices services_;
  CustomerRegisterModel& model_;
  QPointer<QWidget> screen_;
  std::unique_ptr<WhatsAppService> ownWhatsapp_;
  RegisterFlow* flow_;
  RegisterDeletion* deletion_;
};
