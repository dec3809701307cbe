#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/lenses/list/model/lens_list_query.h"
#include "services/inventory/lens_service.h"
#include "screens/inventory/models/lens_model.h"
#include "screens/inventory/models/newest_loads.h"
#include "screens/inventory/models/selected_ids.h"
#include "services/sync/write_outcome.h"
#include "utils/settled_search.h"

class ApiService;

// The lens list without its widgets: one page of the shop's lens lines as the backend
// filters, sorts and pages them, the filter choices the page offers, the selection kept
// across pages, and the deletions, barcode saves and stock outcomes of the list. The
// page shows what it holds and the notes it reports.
class LensListController final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSearchDelayMs = SettledSearch::kWaitMsecs;

  explicit LensListController(ApiService& api, QObject* parent = nullptr);

  const QList<LensModel>& rows() const { return rows_; }
  // The stock changes of each lens line that wait in the outbox, summed: the table shows
  // them beside the stock the backend held when the page was read.
  const QHash<QString, qint64>& heldChanges() const { return held_; }
  const LensListQuery& query() const { return query_; }
  qint64 total() const { return total_; }
  bool loading() const { return loads_.loading() || deleting_; }
  // Ticked ids in the order they were ticked, of this page and others.
  const QStringList& selection() const { return selection_.ids(); }
  const QStringList& typeOptions() const { return typeOptions_; }
  const QStringList& brandOptions() const { return brandOptions_; }

  // The KPIs of the rows in view.
  qint64 unitsOnPage() const;
  int lowStockCount() const;
  int outOfStockCount() const;

  // Loads one page (from 0) with the filters, sort and search as they stand; on a failure
  // the previous page stays.
  QCoro::Task<> fetchLens(int pageIndex = 0);
  // Every edit of the search field: an empty text or one of three characters or more
  // loads the first page once typing has paused; one or two characters change nothing.
  void searchChanged(const QString& text);
  QCoro::Task<> chooseType(QString type);
  QCoro::Task<> chooseBrand(QString brand);
  QCoro::Task<> choosePage(int pageIndex);
  QCoro::Task<> choosePageSize(int size);
  // Keeps the page index: the user asked for another order, not another page.
  QCoro::Task<> sortBy(int column, bool ascending);
  QCoro::Task<> reloadCurrentPage();

  void setSelected(const QString& id, bool selected);
  // The heading's box: ticks or clears the rows in view only.
  void setPageSelected(bool selected);
  bool pageSelected() const;

  // After the user confirmed. One request at a time; a deletion the backend did not
  // confirm is not counted.
  QCoro::Task<> deleteSelectedLenses();
  QCoro::Task<> deleteLens(LensModel lens);
  QCoro::Task<WriteOutcome> saveBarcode(QString lensId, QString code);
  // Tells how a stock change ended and reloads the page unless it failed.
  QCoro::Task<> stockChanged(LensStockOutcome outcome);

  // The CSV export's table of the rows in view, header first.
  QList<QStringList> csvTable() const;

 signals:
  void changed();
  void noted(const InventoryNote& note);

 private:
  void note(const QString& text, InventoryNote::Tone tone);
  // The lens's own path with the signed-in shop in its query.
  QString itemUrl(const QString& lensId) const;
  QString shopId() const;

  ApiService& api_;
  LensListQuery query_;
  QList<LensModel> rows_;
  QHash<QString, qint64> held_;
  qint64 total_ = 0;
  NewestLoads loads_;
  bool deleting_ = false;
  SelectedIds selection_;
  QStringList typeOptions_{QString::fromLatin1(LensListQuery::kAllTypes)};
  QStringList brandOptions_{QString::fromLatin1(LensListQuery::kAllBrands)};
  // Loads with the search text as it stands when the typing pauses.
  SettledSearch settledSearch_{[this](const QString&) { QCoro::Task<> searching = fetchLens(0); }};
};
