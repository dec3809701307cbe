#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/newest_loads.h"
#include "screens/inventory/models/page_span.h"
#include "screens/inventory/models/product_item.h"
#include "screens/inventory/models/selected_ids.h"
#include "services/sync/write_outcome.h"
#include "utils/settled_search.h"

class ApiService;
namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// The product list without its widgets: one backend page of the shop's products by
// category and search, the pager's numbers, the sort of the rows in view, the key
// figures, the selection kept across pages, and the changes made from the list (stock,
// barcode, deletions) with the notes the page shows. Changes are tried only when the
// platform reports a network; whether the backend answers, the request finds out.
class ProductListController final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSearchDelayMs = SettledSearch::kWaitMsecs;
  static constexpr qint64 kMostStock = 999999;
  // The category filter values, "All Categories" first.
  static const QStringList& categoryFilters();

  ProductListController(ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                        QObject* parent = nullptr);

  const QList<ProductItem>& rows() const { return rows_; }
  // The stock changes of a product that wait in the outbox, summed: the list shows them
  // beside the stock the backend held when the page was read.
  qint64 heldChange(const QString& id) const { return held_.value(id); }
  qint64 total() const { return total_; }
  int currentPage() const { return currentPage_; }
  int pageSize() const { return pageSize_; }
  bool loading() const { return loads_.loading() || deletingSelection_; }
  // The data column (1 name .. 7 creation) the rows are sorted by, if any.
  std::optional<int> sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return sortAscending_; }
  const QString& category() const { return category_; }
  const QString& searchText() const { return search_; }
  const QStringList& selection() const { return selection_.ids(); }

  // The query of page `page` (from 1), in the order sent.
  nlohmann::ordered_json query(int page) const;

  // The pager: the rows shown (0 and 0 for none) and whether there is more.
  PageSpan span() const { return {currentPage_ - 1, pageSize_, rows_.size(), total_}; }
  qint64 firstRow() const { return span().firstRow(); }
  qint64 lastRow() const { return span().lastRow(); }
  bool hasPrevious() const { return span().hasPrevious(); }
  bool hasNext() const { return span().hasNext(); }

  // The key figures of the rows in view; a stock below 1 counts no units.
  qint64 units() const;
  double stockAtCost() const;
  int lowCount() const;
  int outCount() const;

  // Loads one page. Offline the rows held stay. The newest load always runs; the
  // answer of an older one that comes late is dropped.
  QCoro::Task<> loadProducts(int page = 1);
  QCoro::Task<> previousPage();
  QCoro::Task<> nextPage();
  QCoro::Task<> choosePageSize(int size);
  QCoro::Task<> chooseCategory(QString category);
  // Every edit of the search field; nothing, or three characters or more, loads the first
  // page once the typing has paused.
  void searchChanged(const QString& text);
  // Sorts the rows in view by a data column (1 .. 7): a new column ascending, the sorted
  // one the other way. The next load brings the backend's order back.
  void sortBy(int column);

  void setSelected(const QString& id, bool selected);
  // Ticking adds the rows in view; unticking empties the whole selection.
  void setAllSelected(bool selected);
  bool allInViewSelected() const;

  // After the user confirmed: the signed change, which the backend adds to what it holds
  // then; refused here when the row's stock would leave 0 to kMostStock.
  QCoro::Task<> updateProductStock(ProductItem product, qint64 delta);
  // Writes `changes` with the shop, the time and the lower-case copies they call for.
  QCoro::Task<WriteOutcome> editProduct(QString id, nlohmann::ordered_json changes);
  // The label dialog's save of a product's code.
  QCoro::Task<WriteOutcome> saveBarcode(QString id, QString code);
  QCoro::Task<> deleteProduct(ProductItem product);
  QCoro::Task<> deleteSelectedProducts();

  // The CSV export's table of the rows in view, in their order, header first.
  QList<QStringList> csvTable() const;


 signals:
  void changed();
  void noted(const InventoryNote& note);

 private:
  std::optional<QString> userId() const;
  // Whether there is a network at all; says `offlineKey` in red when there is none.
  bool reachable(const char* offlineKey);
  // Reads which stock changes of the shop's products still wait in the outbox.
  void readHeldChanges();
  void note(const QString& text, InventoryNote::Tone tone);

  ApiService& api_;
  std::shared_ptr<plugins::NetworkConnectivity> connectivity_;
  QList<ProductItem> rows_;
  QHash<QString, qint64> held_;
  qint64 total_ = 0;
  int currentPage_ = 1;
  int pageSize_ = 10;
  NewestLoads loads_;
  bool deletingSelection_ = false;
  std::optional<int> sortColumn_;
  bool sortAscending_ = true;
  QString category_;
  QString search_;
  SelectedIds selection_;
  // Loads page 1 with the search text as it stands when the typing pauses.
  SettledSearch settledSearch_{[this](const QString&) { QCoro::Task<> loading = loadProducts(1); }};
};
