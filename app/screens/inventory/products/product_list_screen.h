#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "screens/inventory/barcode_labels/code_saving.h"
#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/product_item.h"

class AppPager;
class AppTableModel;
class AppTableView;
class ProductListController;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class StockKpiCard;
class StockListHeader;
class StockListSelection;
class StockTableArea;

// What the product list opens besides its own pages and dialogs: the performance
// report, the spreadsheet import and the barcode labels of a product.
struct ProductListHooks {
  std::function<void(QWidget* context)> openPerformance{};
  std::function<void(QWidget* context, std::function<void()> afterImport)> openImport{};
  std::function<void(QWidget* context, const ProductItem& product, CodeSaving::SaveCode saveCode)>
      openLabels{};
};

// The products and accessories page: key figures, search and category pills, a
// server-paged table with the selection kept across pages, each row's actions and the
// page's own.
class ProductListScreen final : public QWidget {
  Q_OBJECT

 public:
  // Below this width the header's labelled actions become icons.
  static constexpr int kLabelledActionsWidth = 1320;
  // Below this height the key figures give their room to the table.
  static constexpr int kFiguresHeight = 600;
  // From this width the five figures stand in one row; below it three to a row.
  static constexpr int kFiguresRowWidth = 860;

  ProductListScreen(FrameServices services, ProductListHooks hooks, QWidget* parent = nullptr);

  ProductListController* controller() const { return controller_; }
  AppTableView* table() const { return table_; }
  bool headerShowsLabels() const;
  QWidget* figures() const { return figures_; }

  void _viewProduct(const ProductItem& product);
  void _openEdit(const ProductItem& product);
  void _openStockDialog(const ProductItem& product);
  void _deleteProduct(const ProductItem& product);
  void _deleteSelectedProducts();
  void _exportToCsv();

 signals:
  void backRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildFigures();
  QWidget* buildToolbar();
  QWidget* buildTable();
  void rebuild();
  void rebuildPills();
  void placeFigures(bool inOneRow);
  void reloadFirstPage();

  FrameServices services_;
  ProductListHooks hooks_;
  ProductListController* controller_;
  StockListHeader* header_ = nullptr;
  QWidget* figures_ = nullptr;
  QList<StockKpiCard*> kpiCards_;
  bool figuresInOneRow_ = true;
  QLabel* found_ = nullptr;
  QHBoxLayout* pills_ = nullptr;
  // The category the pills were made for.
  std::optional<QString> pillsCategory_;
  StockListSelection* selection_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StockTableArea* tableArea_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* table_ = nullptr;
  AppPager* pager_ = nullptr;
};
