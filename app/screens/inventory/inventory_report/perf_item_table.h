#pragma once

#include <vector>

#include <QFrame>

class AppPager;
class AppTableModel;
class AppTableView;
class CurrencyProvider;
class ProductPerformanceModel;
class QStackedWidget;

// The report's item table on a card: the current page of the model's rows, headings that
// sort the whole list, the empty state, and the pager.
class PerfItemTable final : public QFrame {
  Q_OBJECT

 public:
  PerfItemTable(ProductPerformanceModel* model, const CurrencyProvider* currency, QWidget* parent = nullptr);

  // The page the model now shows.
  void sync();

  AppTableView* view() const { return view_; }
  AppPager* pager() const { return pager_; }
  bool showsEmpty() const;

 private:
  void buildColumns();

  ProductPerformanceModel* model_;
  const CurrencyProvider* currency_;
  // The report's positions of the page's rows.
  std::vector<int> visible_;
  AppTableModel* table_ = nullptr;
  AppTableView* view_ = nullptr;
  QStackedWidget* area_ = nullptr;
  AppPager* pager_ = nullptr;
};
