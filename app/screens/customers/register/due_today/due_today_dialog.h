#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "screens/customers/register/customer_item.h"

class AppDialog;
class QGridLayout;

// The list of today's due deliveries: serial, customer, kind and balance of each, with
// its receipt, a call and a WhatsApp notice at hand; a spinner while the list loads, and
// a word of all clear when nothing is due.
class DueTodayDialog final : public QWidget {
  Q_OBJECT

 public:
  using RowAction = std::function<void(const CustomerItem&)>;

  struct Params {
    std::vector<CustomerItem> rows;
    bool loading = false;
    // The register's currency, after each balance.
    QString currency;
    RowAction onView;
    RowAction onCall;
    RowAction onNotice;
  };

  static constexpr int kWidth = 750;
  static constexpr int kMostListHeight = 300;

  // Opens it over `context`; viewing a receipt closes it first.
  static AppDialog* open(QWidget* context, Params params);

  explicit DueTodayDialog(Params params, std::function<void()> close, QWidget* parent = nullptr);

 private:
  QWidget* table();
  void addRow(QGridLayout* grid, int index, const CustomerItem& row);

  Params params_;
  std::function<void()> close_;
};
