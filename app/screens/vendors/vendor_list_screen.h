#pragma once

#include <functional>

#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/inventory/frames/frame_services.h"

class AppPager;
class AppPill;
class AppSearchField;
class AppTableModel;
class AppTableView;
class QProgressBar;
class QStackedWidget;
class StockListKpis;
class VendorListModel;

// What the register opens besides its own form and dialogs: a vendor's ledger, after
// which `closed` runs whatever happened there.
struct VendorListHooks {
  std::function<void(QWidget* context, const nlohmann::ordered_json& vendor, std::function<void()> closed)>
      openLedger{};
};

// The shop's vendors, labs and suppliers, fifteen to a page with their balances: the
// search, four key figures, and per vendor its details, ledger, form and deletion.
class VendorListScreen final : public QWidget {
  Q_OBJECT

 public:
  explicit VendorListScreen(FrameServices services, VendorListHooks hooks = {}, QWidget* parent = nullptr);

  VendorListModel* model() const { return model_; }
  AppTableView* table() const { return table_; }
  AppSearchField* searchField() const { return search_; }
  AppPager* pager() const { return pager_; }

  // The row actions, as the table's icons run them.
  // The form for a new vendor, or for the vendor given.
  void _openAddEditForm();
  void _openAddEditForm(const nlohmann::ordered_json& vendor);
  void _openLedger(const nlohmann::ordered_json& vendor);
  void _showVendorDetailsDialog(const nlohmann::ordered_json& vendor);
  void _deleteVendor(const nlohmann::ordered_json& vendor);

 signals:
  void backRequested();

 private:
  QWidget* buildToolbar();
  QWidget* buildTable();
  QWidget* buildEmptyState();
  void rebuild();
  // Loads the page in view again, for as long as the list lives.
  std::function<void()> reloadSamePage() const;

  FrameServices services_;
  VendorListHooks hooks_;
  VendorListModel* model_;
  StockListKpis* kpis_ = nullptr;
  AppSearchField* search_ = nullptr;
  AppPill* results_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QStackedWidget* body_ = nullptr;
  AppTableModel* tableModel_ = nullptr;
  AppTableView* table_ = nullptr;
  AppPager* pager_ = nullptr;
};
