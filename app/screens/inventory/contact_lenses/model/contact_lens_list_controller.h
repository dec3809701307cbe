#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "screens/inventory/models/newest_loads.h"
#include "screens/inventory/models/page_span.h"
#include "screens/inventory/models/selected_ids.h"
#include "services/sync/write_outcome.h"
#include "utils/settled_search.h"

class ApiService;

// The contact-lens list without its widgets: one backend page of the shop's lenses with
// its query (sort, type filter, search), the pager's numbers, the key figures, the
// selection kept across pages, and the changes made from the list (stock, barcode,
// deletions) with the notes the page shows.
class ContactLensListController final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSearchDelayMs = SettledSearch::kWaitMsecs;
  static const QString& resource();
  // The backend's sort keys of the eight sortable data columns, in column order.
  static const QStringList& sortKeys();

  // `userId` is the shop workspace; without one nothing loads.
  ContactLensListController(ApiService& api, QString userId, QObject* parent = nullptr);

  const QList<ContactLensItemCL>& rows() const { return rows_; }
  // The stock changes of a lens that wait in the outbox, summed: the list shows them
  // beside the stock the backend held when the page was read.
  qint64 heldChange(const QString& id) const { return held_.value(id); }
  qint64 total() const { return total_; }
  int pageIndex() const { return pageIndex_; }
  int rowsPerPage() const { return rowsPerPage_; }
  bool loading() const { return loads_.loading() || deletingSelection_; }
  std::optional<int> sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return sortAscending_; }
  const QString& typeFilter() const { return typeFilter_; }
  const QStringList& selection() const { return selection_.ids(); }

  // The query of a page, in the order sent.
  nlohmann::ordered_json query(int pageIndex) const;

  // The pager: the rows shown (0 and 0 for an empty list) and whether there is more.
  PageSpan span() const { return {pageIndex_, rowsPerPage_, rows_.size(), total_}; }
  qint64 firstRow() const { return span().firstRow(); }
  qint64 lastRow() const { return span().lastRow(); }
  bool hasPrevious() const { return span().hasPrevious(); }
  bool hasNext() const { return span().hasNext(); }

  // The key figures of the rows in view (the total counts the server's matches).
  qint64 units() const;
  int lowCount() const;
  int outCount() const;
  int expiredCount() const;
  int expiringSoonCount() const;

  // Loads one page. The newest load always runs; the answer of an older one that comes
  // late is dropped, so the rows always match the settings last asked for.
  QCoro::Task<> fetchContactLenses(int pageIndex = 0);
  QCoro::Task<> previousPage();
  QCoro::Task<> nextPage();
  QCoro::Task<> choosePageSize(int size);
  // A data column (0 brand .. 7 price): a new column sorts ascending, the sorted one flips.
  QCoro::Task<> sortBy(int column);
  QCoro::Task<> chooseType(QString type);
  // Every edit of the search field; nothing, or three characters or more, loads the first
  // page once the typing has paused.
  void searchChanged(const QString& text);
  const QString& searchText() const { return search_; }

  void setSelected(const QString& id, bool selected);
  // Ticking adds the rows in view; unticking empties the whole selection.
  void setAllSelected(bool selected);
  bool allInViewSelected() const;

  // After the user confirmed.
  QCoro::Task<> applyStockChange(ContactLensItemCL item, qint64 change);
  QCoro::Task<WriteOutcome> saveBarcode(QString id, QString code);
  QCoro::Task<> deleteOne(ContactLensItemCL item);
  QCoro::Task<> deleteSelected();

  // The CSV export's table of the rows in view, header first.
  QList<QStringList> csvTable() const;

 signals:
  void changed();
  void noted(const InventoryNote& note);

 private:
  QString deletePath(const QString& id) const;
  // Reads which stock changes of the shop's lenses still wait in the outbox.
  void readHeldChanges();
  void note(const QString& text, InventoryNote::Tone tone);

  ApiService& api_;
  QString userId_;
  QList<ContactLensItemCL> rows_;
  QHash<QString, qint64> held_;
  qint64 total_ = 0;
  int pageIndex_ = 0;
  int rowsPerPage_ = 10;
  NewestLoads loads_;
  bool deletingSelection_ = false;
  std::optional<int> sortColumn_;
  bool sortAscending_ = true;
  QString typeFilter_;
  QString search_;
  SelectedIds selection_;
  // Loads the first page with the search text as it stands when the typing pauses.
  SettledSearch settledSearch_{[this](const QString&) {
    pageIndex_ = 0;
    QCoro::Task<> loading = fetchContactLenses(0);
  }};
};
