#pragma once

#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "screens/inventory/lenses/list/lens_list_actions.h"

class ApiService;
class CurrencyProvider;
class LensFiltersBar;
class LensListController;
class LensTable;
class QLabel;
class QProgressBar;
class StockKpiCard;
class StockPageHeader;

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

  LensListScreen(ApiService& api, const CurrencyProvider* currency, LensListActions actions, QWidget* parent = nullptr);

  LensListController* controller() const { return controller_; }
  LensFiltersBar* filtersBar() const { return filters_; }
  LensTable* table() const { return table_; }
  QWidget* selectionBar() const { return selectionBar_; }
  QWidget* kpis() const { return kpis_; }
  bool headerShowsLabels() const { return labelled_; }

  // The row and page actions, as the buttons run them.
  void _view(const LensModel& lens);
  QCoro::Task<> _updateStock(LensModel lens);
  QCoro::Task<> _delete(LensModel lens);
  QCoro::Task<> _deleteSelectedLenses();
  void _exportToCsv();

 signals:
  void backRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildHeader();
  QWidget* buildKpis();
  QWidget* buildSelectionBar();
  void rowAction(const LensModel& lens, const QString& action);
  void rebuild();
  // Runs a load of the controller unless the page has gone.
  std::function<void()> reload(int pageIndex) const;

  const CurrencyProvider* currency_;
  LensListActions actions_;
  LensListController* controller_;
  QWidget* headerSlot_ = nullptr;
  StockPageHeader* header_ = nullptr;
  bool labelled_ = true;
  QProgressBar* progress_ = nullptr;
  QWidget* kpis_ = nullptr;
  QList<StockKpiCard*> kpiCards_;
  LensFiltersBar* filters_ = nullptr;
  QWidget* selectionBar_ = nullptr;
  QLabel* selectionText_ = nullptr;
  LensTable* table_ = nullptr;
};
