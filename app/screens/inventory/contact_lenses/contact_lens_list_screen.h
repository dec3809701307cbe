#pragma once

#include <functional>

#include <QWidget>

#include "screens/inventory/barcode_labels/code_saving.h"
#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "ui/icons.h"

class AppPager;
class AppTableModel;
class AppTableView;
class ContactLensListController;
class QLabel;
class QProgressBar;
class QToolButton;
class StockListHeader;
class StockListKpis;
class StockListSelection;
class StockTableArea;

// What the contact-lens list opens besides its own pages and dialogs: the performance
// report, the spreadsheet import and the barcode labels of a lens.
struct ContactLensListHooks {
  std::function<void(QWidget* context)> openPerformance{};
  std::function<void(QWidget* context, std::function<void()> afterImport)> openImport{};
  std::function<void(QWidget* context, const ContactLensItemCL& item, CodeSaving::SaveCode saveCode)>
      openLabels{};
};

// The contact-lens inventory page: key figures, search and type filter, a server-paged
// table with the selection kept across pages, each row's actions and the page's own.
class ContactLensListScreen final : public QWidget {
  Q_OBJECT

 public:
  // Below this width the header's labelled actions become icons.
  static constexpr int kLabelledActionsWidth = 1400;

  ContactLensListScreen(FrameServices services, ContactLensListHooks hooks, QWidget* parent = nullptr);

  ContactLensListController* controller() const { return controller_; }
  AppTableView* table() const { return table_; }
  bool headerShowsLabels() const;

  void _viewItem(const ContactLensItemCL& item);
  void editItem(const ContactLensItemCL& item);
  void _updateStock(const ContactLensItemCL& item);
  void _deleteSingleItem(const ContactLensItemCL& item);
  void _deleteSelectedItems();
  void _exportToCsv();

 signals:
  void backRequested();

 private:
  QWidget* buildHeader();
  QWidget* buildKpis();
  QWidget* buildToolbar();
  QWidget* buildTable();
  void rebuild();
  void reloadFirstPage();

  FrameServices services_;
  ContactLensListHooks hooks_;
  ContactLensListController* controller_;
  StockListHeader* header_ = nullptr;
  StockListKpis* kpis_ = nullptr;
  QToolButton* typeFilter_ = nullptr;
  StockListSelection* banner_ = nullptr;
  QProgressBar* progress_ = nullptr;
  StockTableArea* tableArea_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* table_ = nullptr;
  AppPager* pager_ = nullptr;
};
