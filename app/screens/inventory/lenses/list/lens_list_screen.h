#pragma once

#include <QList>
#include <QWidget>

#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/lenses/list/lens_list_actions.h"
#include "screens/inventory/stock_list/stock_list_kpis.h"
#include "screens/inventory/stock_list/stock_list_selection.h"

class LensFiltersBar;
class LensListController;
class LensTable;
class QProgressBar;
class StockListHeader;

// The page of the spectacle-lens inventory: the header and its actions, four KPI cards,
// the filter bar, the selection bar while lines are ticked, and one page of the lens
// table with its pager and row actions.
class LensListScreen final : public QWidget {
  Q_OBJECT

 public:
  // Below this width the header's first three actions become icons.
  static constexpr int kLabelledActionsWidth = 1180;
  // Below this window height the KPI cards give their room to the table.
  static constexpr int kKpiWindowHeight = 620;

  LensListScreen(FrameServices services, LensListActions actions, QWidget* parent = nullptr);

  LensListController* controller() const { return controller_; }
  LensFiltersBar* filtersBar() const { return filters_; }
  LensTable* table() const { return table_; }
  QWidget* selectionBar() const { return selectionBar_; }
  QWidget* kpis() const { return kpis_; }
  bool headerShowsLabels() const;

  // The row and page actions, as the buttons run them.
  void _view(const LensModel& lens);
  void _updateStock(const LensModel& lens);
  void _delete(const LensModel& lens);
  void _deleteSelectedLenses();
  void _exportToCsv();

 signals:
  void backRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildKpis();
  QWidget* buildSelectionBar();
  void rowAction(const LensModel& lens, const QString& action);
  void rebuild();
  // Runs a load of the controller unless the page has gone.
  std::function<void()> reload(int pageIndex) const;

  FrameServices services_;
  LensListActions actions_;
  LensListController* controller_;
  StockListHeader* header_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StockListKpis* kpis_ = nullptr;
  LensFiltersBar* filters_ = nullptr;
  StockListSelection* selectionBar_ = nullptr;
  LensTable* table_ = nullptr;
};
