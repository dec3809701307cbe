#pragma once

#include <QWidget>

#include "screens/customers/register/actions/register_services.h"

class ApiService;
class CustomerRegisterModel;
class DueTodayButton;
class DueTodayList;
class RegisterActions;
class CustomersTable;
class FiltersBar;
class QStackedLayout;
class QVBoxLayout;

// The customer register page: the header with the number of records found, the filters
// bar and the table of the page, or a spinner while a page loads. Its state is the
// CustomerRegisterModel's; the screen shows it and hands the user's choices to it.
// What the user does with rows (RegisterActions) and the deliveries due today hang off it.
class SearchCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit SearchCustomerScreen(RegisterServices services, QWidget* parent = nullptr);

  CustomerRegisterModel* model() const { return model_; }
  RegisterActions* actions() const { return actions_; }
  DueTodayList* dueToday() const { return dueToday_; }
  DueTodayButton* dueTodayButton() const { return dueButton_; }
  // The list of today's due deliveries, as the header button opens it.
  void showDueTodayDialog();
  FiltersBar* filtersBar() const { return bar_; }
  CustomersTable* table() const { return table_; }
  bool showsSpinner() const;

 private:
  void render();
  void replaceHeader();

  CustomerRegisterModel* model_;
  RegisterActions* actions_;
  DueTodayList* dueToday_;
  DueTodayButton* dueButton_ = nullptr;
  FiltersBar* bar_;
  CustomersTable* table_;
  QWidget* spinner_;
  QStackedLayout* stack_;
  QVBoxLayout* column_;
  QWidget* header_ = nullptr;
  qint64 headerTotal_ = -1;
};
