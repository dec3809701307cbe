#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "screens/customers/register/actions/register_notice.h"
#include "screens/customers/register/customer_item.h"

class ApiService;
class CustomerRegisterModel;

// Deleting register rows: one row, or the selected rows of the page shown. Only owners and
// admins delete, checked before anything is asked; each deletion is confirmed first. A
// deletion that did not happen (refused, or the backend out of reach) is said so and
// its row stays.
class RegisterDeletion final : public QObject {
  Q_OBJECT

 public:
  enum class Question { OneRow, SelectedRows };
  // Asks the user; true for yes.
  using Confirm = std::function<QCoro::Task<bool>(Question question, QString title, QString text)>;

  RegisterDeletion(ApiService& api, CustomerRegisterModel& model, Confirm confirm, QObject* parent = nullptr);

  // Takes the row off the page once deleted; the total and the selection stay as they are.
  QCoro::Task<> deleteCustomer(CustomerItem row);
  // The selected rows of this page, one after another; the first failure stops the rest.
  // Once all are deleted the page is loaded again and nothing stays selected.
  QCoro::Task<> deleteSelectedCustomers();

  static QString selectionQuestion(int count);

 signals:
  void notice(const RegisterNotice& notice);

 private:
  // Whether the user may delete; says so when not.
  bool mayDelete();
  // Deletes one row's record; says so when it was not deleted.
  QCoro::Task<bool> remove(CustomerItem row, QString userId);

  ApiService& api_;
  CustomerRegisterModel& model_;
  Confirm confirm_;
};
