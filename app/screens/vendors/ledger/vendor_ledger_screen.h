#pragma once

#include <functional>

#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/inventory/frames/frame_services.h"

class AppPager;
class AppTableModel;
class AppTableView;
class LedgerFilterBar;
class LedgerIdentityCard;
class QProgressBar;
class StockListKpis;
class StockTableArea;
class VendorLedgerController;
struct LedgerLine;

// One vendor's ledger: who the vendor is and what the shop owes it, the figures of the
// ledger, its filters, a page of its bills and payments with their details and deletion,
// and the header's actions that add a bill or a payment. The balance shown is the one
// the vendor came with, moved by what is added and deleted here.
class VendorLedgerScreen final : public QWidget {
  Q_OBJECT

 public:
  VendorLedgerScreen(FrameServices services, const nlohmann::ordered_json& vendor, QWidget* parent = nullptr);
  ~VendorLedgerScreen() override;

  // Pushes the ledger of `vendor` over `context`'s page; `closed` runs once it is left,
  // whatever was done there (the register's hook for opening a ledger).
  static void push(QWidget* context, FrameServices services, const nlohmann::ordered_json& vendor,
                   std::function<void()> closed);

  VendorLedgerController* controller() const { return controller_; }
  LedgerIdentityCard* identityCard() const { return identity_; }
  StockListKpis* figures() const { return figures_; }
  LedgerFilterBar* filterBar() const { return filters_; }
  StockTableArea* tableArea() const { return tableArea_; }
  AppTableView* table() const { return table_; }
  AppPager* pager() const { return pager_; }

  void _showAddEntryDialog(const QString& type);
  void _showEntryDetailsDialog(const LedgerLine& line);
  void _deleteEntry(const LedgerLine& line);

 signals:
  void backRequested();

 private:
  QWidget* buildHeader();
  QWidget* buildListCard();
  void buildTable();
  void rebuild();
  QString currency() const;

  FrameServices services_;
  VendorLedgerController* controller_;
  LedgerIdentityCard* identity_ = nullptr;
  StockListKpis* figures_ = nullptr;
  LedgerFilterBar* filters_ = nullptr;
  StockTableArea* tableArea_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* table_ = nullptr;
  AppPager* pager_ = nullptr;
  QProgressBar* progress_ = nullptr;
};
