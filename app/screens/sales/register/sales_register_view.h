#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "screens/sales/register/sale_receipt_actions.h"
#include "screens/sales/register/sales_exports.h"
#include "screens/sales/register/sales_register_model.h"

class ApiService;
class CurrencyProvider;
struct DeleteReason;
class KitButton;
class QBoxLayout;
class QScrollArea;
class SalesFilterPanel;
class SalesStatsCards;
class SalesTable;

// The sales register of owners and admins: the filter panel beside the main panel (above
// it below 800 pixels), whose header bar holds the exports and a refresh, over the till's
// shift banner, the period's statistics and the page of sales. Deletes one sale or the
// selected ones with a reason, records shop expenses and hosts the sale form.
class SalesRegisterView final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWideWidth = 800;
  static constexpr int kPanelWidth = 280;

  struct Services {
    ApiService& api;
    CurrencyProvider& currency;
    SaleReceiptActions::Devices devices{};
    // The till's banner, which runs `onChanged` after a shift was opened or closed on it.
    std::function<QWidget*(std::function<void()> onChanged)> makeBanner{};
    // A fresh sale form that runs `onSaved` after a save.
    std::function<QWidget*(std::function<void()> onSaved)> makeSaleForm{};
    SalesRegisterModel::Clock clock = &QDateTime::currentDateTime;
  };

  // `role` is the signed-in account type: owners and admins get their first page at once.
  SalesRegisterView(Services services, QString role, QWidget* parent = nullptr);

  SalesRegisterModel& model() const { return *model_; }
  SalesFilterPanel* panel() const { return panel_; }
  SalesTable* table() const { return table_; }
  SalesStatsCards* stats() const { return stats_; }
  QWidget* banner() const { return banner_; }
  KitButton* refreshButton() const { return refresh_; }
  bool isWide() const { return wide_; }
  // Any width: below the wide layout's own minimum the panel goes above the main panel.
  QSize minimumSizeHint() const override { return {0, 0}; }

  // The table's delete of one sale, after its own confirmation. A deletion once asked
  // for runs to its end even when the view is gone meanwhile.
  void deleteSale(const QString& id);
  void deleteSelectedSales();
  void showAddExpenseDialog();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildMainPanel();
  QWidget* buildHeaderBar();
  void applyLayout();
  void sync();
  void removeSelected(const QStringList& targets, const DeleteReason& reason);
  bool reloadsAfterExpense() const;
  // Only while the file dialogs and the URL launcher are there.
  SalesExports::Services exportServices() const;
  SalesExports::Hooks exportHooks();
  void exportToExcel();
  void exportToPdfStatement();

  Services services_;
  QString role_;
  SaleReceiptActions receipts_;
  SalesRegisterModel* model_;
  SalesFilterPanel* panel_ = nullptr;
  QScrollArea* panelArea_ = nullptr;
  QWidget* main_ = nullptr;
  QBoxLayout* box_ = nullptr;
  QWidget* banner_ = nullptr;
  SalesStatsCards* stats_ = nullptr;
  SalesTable* table_ = nullptr;
  KitButton* refresh_ = nullptr;
  KitButton* excel_ = nullptr;
  KitButton* statement_ = nullptr;
  bool wide_ = true;
};
