#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/frame_model.h"
#include "screens/inventory/models/newest_loads.h"
#include "screens/inventory/models/page_span.h"
#include "screens/inventory/models/selected_ids.h"
#include "services/sync/write_outcome.h"
#include "utils/settled_search.h"

class ApiService;
namespace plugins {
class NetworkConnectivity;
}  // namespace plugins

// The frame list without its widgets: one page of the shop's frames as the backend
// pages, searches and sorts them, the type filter, the selection kept across pages, and
// the deletions, stock changes and barcode saves made from the list. The page shows
// what it holds and the notes it reports.
class FrameListController final : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kAllTypes = "All Types";
  static constexpr int kSearchDelayMs = SettledSearch::kWaitMsecs;
  // The backend's sort keys of the eight data columns, in column order.
  static const QStringList& sortKeys();
  // The shop's day the frame was added ("yyyy-MM-dd"), as the list and its CSV show it.
  static QString dayAdded(const FrameModel& frame);

  FrameListController(ApiService& api, std::shared_ptr<plugins::NetworkConnectivity> connectivity,
                      QObject* parent = nullptr);

  const QList<FrameModel>& rows() const { return rows_; }
  // The stock changes of a frame that wait in the outbox, summed: the list shows them
  // beside the stock the backend held when the page was read.
  qint64 heldChange(const QString& id) const { return held_.value(id); }
  qint64 total() const { return total_; }
  int page() const { return page_; }
  int pageSize() const { return pageSize_; }
  bool loading() const { return loads_.loading() || deleting_; }
  std::optional<int> sortColumn() const { return sortColumn_; }
  bool sortAscending() const { return sortAscending_; }
  const QStringList& selection() const { return selection_.ids(); }
  const QString& searchText() const { return search_; }
  const QString& chosenType() const { return chosenType_; }
  const QStringList& typeOptions() const { return typeOptions_; }

  // The pager's numbers: the rows shown, each within 1..total (0 for an empty list).
  PageSpan span() const { return {page_ - 1, pageSize_, rows_.size(), total_}; }
  qint64 firstRow() const { return span().firstRow(); }
  qint64 lastRow() const { return span().lastRow(); }
  bool hasPreviousPage() const { return span().hasPrevious(); }
  bool hasNextPage() const { return span().hasNext(); }
  // The KPIs of the rows in view.
  qint64 unitsInStock() const;
  int lowStockCount() const;
  int outOfStockCount() const;

  // Loads one page; the query defaults to the search text, the limit to the page size.
  QCoro::Task<> fetchFrames(int page, std::optional<int> limit = std::nullopt,
                            std::optional<QString> query = std::nullopt,
                            QString sortBy = QStringLiteral("date_added"), QString sortDir = QStringLiteral("desc"));
  // Every edit of the search field: an empty text or one of three characters or more
  // loads page 1 once the typing has paused; one or two characters change nothing.
  void searchChanged(const QString& text);
  QCoro::Task<> sortBy(int column);
  QCoro::Task<> chooseType(QString type);
  QCoro::Task<> previousPage();
  QCoro::Task<> nextPage();
  QCoro::Task<> choosePageSize(int size);
  // Page 1 by date added, newest first; the sort mark stays as it is.
  QCoro::Task<> refresh();
  QCoro::Task<> reloadFirstPage();
  QCoro::Task<> reloadCurrentPage();

  void setSelected(const QString& id, bool selected);
  // Ticking adds the rows in view; unticking empties the whole selection.
  void setAllSelected(bool selected);
  bool allInViewSelected() const;
  // The selected frames among the rows in view: those a deletion of the selection concerns.
  QList<FrameModel> selectedInView() const;

  // After the user confirmed.
  QCoro::Task<> deleteFrame(FrameModel frame);
  QCoro::Task<> deleteSelectedFrames();
  QCoro::Task<> applyStockChange(FrameModel frame, qint64 delta);
  QCoro::Task<WriteOutcome> saveBarcode(QString frameId, QString code);

  // The CSV export's table of the rows in view, header first.
  QList<QStringList> csvTable() const;

 signals:
  void changed();
  void noted(const InventoryNote& note);

 private:
  QString currentSortKey() const;
  QString currentSortDir() const;
  // Reads which stock changes of the shop's frames still wait in the outbox.
  void readHeldChanges();
  void note(const QString& text, InventoryNote::Tone tone);
  void updateTypeOptions();
  // DELETE of one frame; whether the backend took it, or why not.
  QCoro::Task<std::optional<QString>> sendDelete(QString frameId);

  ApiService& api_;
  std::shared_ptr<plugins::NetworkConnectivity> connectivity_;
  QList<FrameModel> rows_;
  QHash<QString, qint64> held_;
  qint64 total_ = 0;
  int page_ = 1;
  int pageSize_ = 10;
  NewestLoads loads_;
  bool deleting_ = false;
  std::optional<int> sortColumn_;
  bool sortAscending_ = false;
  SelectedIds selection_;
  QString search_;
  QString chosenType_ = QString::fromLatin1(kAllTypes);
  QStringList typeOptions_{QString::fromLatin1(kAllTypes)};
  SettledSearch settledSearch_;
};
