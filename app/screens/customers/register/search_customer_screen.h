#pragma once

#include <QWidget>

class ApiService;
class CustomerRegisterModel;
class CustomersTable;
class FiltersBar;
class QStackedLayout;
class QVBoxLayout;

// The customer register page: the header with the number of records found, the filters
// bar and the table of the page, or a spinner while a page loads. Its state is the
// CustomerRegisterModel's; the screen shows it and hands the user's choices to it.
// Row actions, the status change, export, bulk deletion and the due-today list are not
// given handlers here, so their controls show disabled.
class SearchCustomerScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit SearchCustomerScreen(ApiService& api, QWidget* parent = nullptr);

  CustomerRegisterModel* model() const { return model_; }
  FiltersBar* filtersBar() const { return bar_; }
  CustomersTable* table() const { return table_; }
  bool showsSpinner() const;

 private:
  void render();
  void replaceHeader();

  CustomerRegisterModel* model_;
  FiltersBar* bar_;
  CustomersTable* table_;
  QWidget* spinner_;
  QStackedLayout* stack_;
  QVBoxLayout* column_;
  QWidget* header_ = nullptr;
  qint64 headerTotal_ = -1;
};
