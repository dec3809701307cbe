#pragma once

#include <functional>

#include <QWidget>

#include "screens/inventory/barcode_labels/code_saving.h"
#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/stock_list/stock_list_selection.h"
#include "screens/inventory/models/frame_model.h"

class AppPager;
class AppSearchField;
class AppTableModel;
class AppTableView;
class FrameListController;
class QLabel;
class QProgressBar;
class QToolButton;
class StockListHeader;
class StockListKpis;
class StockTableArea;

// What the frame list opens besides its own dialogs: the performance report, the
// spreadsheet import and the barcode labels of a frame.
struct FrameListHooks {
  std::function<void(QWidget* context)> openPerformance{};
  std::function<void(QWidget* context, std::function<void()> afterImport)> openImport{};
  std::function<void(QWidget* context, const FrameModel& frame, CodeSaving::SaveCode saveCode)>
      openLabels{};
};

// The inventory page of spectacle frames: KPI cards, the search and type filter, a
// server-paged table with a selection kept across pages, each row's actions, and the
// page's own (refresh, report, import, CSV export, add).
class FrameListScreen final : public QWidget {
  Q_OBJECT

 public:
  // Below this width the header's labelled actions become icons.
  static constexpr int kLabelledActionsWidth = 1180;

  FrameListScreen(FrameServices services, FrameListHooks hooks, QWidget* parent = nullptr);

  FrameListController* controller() const { return controller_; }
  AppTableView* table() const { return table_; }
  AppSearchField* searchField() const { return search_; }
  QWidget* selectionBanner() const { return banner_; }
  bool headerShowsLabels() const;

  // The row actions, as the table's icons run them.
  void viewFrame(const FrameModel& frame);
  void editFrame(const FrameModel& frame);
  void _updateFrameStock(const FrameModel& frame);
  void _deleteFrame(const FrameModel& frame);
  void _deleteSelectedFrames();
  void _exportToCsv();

 signals:
  void backRequested();

 private:
  QWidget* buildHeader();
  QWidget* buildKpis();
  QWidget* buildToolbar();
  QWidget* buildTable();
  void rebuild();
  void rebuildTypeMenu();

  FrameServices services_;
  FrameListHooks hooks_;
  FrameListController* controller_;
  StockListHeader* header_ = nullptr;
  StockListKpis* kpis_ = nullptr;
  AppSearchField* search_ = nullptr;
  QToolButton* typeFilter_ = nullptr;
  QLabel* found_ = nullptr;
  StockListSelection* banner_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StockTableArea* tableArea_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* table_ = nullptr;
  AppPager* pager_ = nullptr;
};
