#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QStringList>

#include "ui/decorated_frame.h"

class AppSearchField;
class DateButton;
class FilterPill;
class KitButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TypeSegment;
class WrapLayout;

// The bar above the register's table. It keeps no choice of its own: it shows what the
// register gives (setInputs) and hands every change back through a handler. A missing
// handler leaves its control disabled. From 1180 pixels of width the search, the type
// switch, the date range and the actions share one line; below it the type switch and
// the dates go to a line of their own.
class FiltersBar final : public DecoratedFrame {
  Q_OBJECT

 public:
  static constexpr int kOneLineWidth = 1180;

  struct Inputs {
    QString customerType;
    qint64 totalCount = 0;
    std::optional<QDate> dateFrom;
    std::optional<QDate> dateTo;
    QString searchText;
    int selectedCount = 0;
    QString gender;
    QString fulfillment;
    QString birthday;
    QString status;
    QString balance;
    std::optional<QDate> birthdayDay;
    int activeFilters = 0;
  };

  struct Handlers {
    std::function<void(const QString&)> onCustomerTypeChanged;
    std::function<void(std::optional<QDate>)> onDateFromChanged;
    std::function<void(std::optional<QDate>)> onDateToChanged;
    std::function<void(const QString&)> onSearchChanged;
    std::function<void()> onRefresh;
    std::function<void()> onExport{};
    std::function<void()> onDeleteSelected{};
    std::function<void(const QString&)> onGenderChanged;
    std::function<void(const QString&)> onFulfillmentChanged;
    std::function<void(const QString&)> onBirthdayChanged;
    std::function<void(const QString&)> onStatusChanged;
    std::function<void(const QString&)> onBalanceChanged;
    std::function<void()> onClearFilters;
    std::function<void(QDate)> onBirthdayDayChanged;
  };

  FiltersBar(Handlers handlers, QWidget* parent = nullptr);

  void setInputs(const Inputs& inputs);
  // Whether the type switch and the dates share the search's line.
  bool isOneLine() const { return oneLine_; }

  AppSearchField* searchField() const { return search_; }
  TypeSegment* typeSegment() const { return types_; }
  DateButton* dateFromButton() const { return from_; }
  DateButton* dateToButton() const { return to_; }
  QList<FilterPill*> pills() const { return pills_; }
  QPushButton* birthdayDayButton() const { return birthdayDay_; }
  KitButton* clearFiltersButton() const { return clearFilters_; }
  KitButton* deleteSelectedButton() const { return deleteSelected_; }
  KitButton* exportButton() const { return export_; }
  QLabel* foundLabel() const { return found_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* actions();
  void arrange(bool oneLine);

  Handlers handlers_;
  AppSearchField* search_;
  TypeSegment* types_;
  DateButton* from_;
  DateButton* to_;
  QWidget* actions_ = nullptr;
  KitButton* export_ = nullptr;
  KitButton* deleteSelected_ = nullptr;
  QList<FilterPill*> pills_;
  QPushButton* birthdayDay_;
  KitButton* clearFilters_;
  QLabel* found_;
  QHBoxLayout* firstLine_;
  QWidget* secondLine_;
  WrapLayout* secondLineLayout_;
  std::optional<QDate> birthdayDayValue_;
  bool oneLine_ = true;
};
