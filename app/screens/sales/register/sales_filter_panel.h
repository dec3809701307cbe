#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class AppSearchField;
class KitButton;
class QComboBox;
class QLabel;
class QVBoxLayout;
class SalesRegisterModel;

// The sales register's filter panel: the sale type, the date range with its chip and the
// way back to today, the search box, and the buttons that add a sale or an expense and
// delete the selected sales. The sale form stands in the panel when it has room for it,
// else it opens in a dialog of its own.
class SalesFilterPanel final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kInPlaceFormWidth = 650;
  static constexpr int kFormDialogWidth = 900;

  struct Hooks {
    std::function<void()> addExpense;
    std::function<void()> deleteSelected;
    // A fresh sale form that runs `onSaved` after each save.
    std::function<QWidget*(std::function<void()> onSaved)> makeSaleForm;
  };

  SalesFilterPanel(SalesRegisterModel& model, Hooks hooks, QWidget* parent = nullptr);

  // Puts the panel in line with the register's state.
  void sync();

  QComboBox* typeBox() const { return type_; }
  KitButton* fromBox() const { return from_; }
  KitButton* toBox() const { return to_; }
  QWidget* dateChip() const { return chip_; }
  QLabel* dateChipText() const { return chipText_; }
  KitButton* todayButton() const { return today_; }
  AppSearchField* searchField() const { return search_; }
  KitButton* addSaleButton() const { return addSale_; }
  KitButton* addExpenseButton() const { return addExpense_; }
  KitButton* deleteSelectedButton() const { return deleteSelected_; }
  // The form standing in the panel; null while there is none.
  QWidget* inPlaceForm() const { return form_; }

 private:
  QWidget* buildTypeBox();
  QWidget* buildDateChip();
  QLabel* caption(const char* key);
  void pickFromDate();
  void pickToDate();
  void toggleSaleForm();
  void dropSaleForm();
  void openSaleFormDialog();

  SalesRegisterModel& model_;
  Hooks hooks_;
  QVBoxLayout* column_;
  QComboBox* type_ = nullptr;
  KitButton* from_ = nullptr;
  KitButton* to_ = nullptr;
  QWidget* chip_ = nullptr;
  QLabel* chipText_ = nullptr;
  KitButton* today_ = nullptr;
  AppSearchField* search_ = nullptr;
  KitButton* addSale_ = nullptr;
  KitButton* addExpense_ = nullptr;
  KitButton* deleteSelected_ = nullptr;
  QPointer<QWidget> form_;
};
