#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/frames/model/inventory_note.h"
#include "screens/inventory/models/newest_loads.h"
#include "services/vendors/vendor_service.h"
#include "utils/settled_search.h"

class ApiService;

// The vendor register without its widgets: one page of fifteen of the shop's vendors as
// the backend finds them for the search, the figures of that page, the pager's numbers
// and the deletion of a vendor. Only the newest load's answer is shown.
class VendorListModel final : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  static constexpr int kPageSize = 15;

  // Where the pager stands: rows counted from 1.
  struct Pager {
    qint64 pages = 0;
    qint64 from = 0;
    qint64 to = 0;
    bool hasPrevious = false;
    bool hasNext = false;
  };
  static Pager pagerOf(int page, qint64 total);

  explicit VendorListModel(ApiService& api, QObject* parent = nullptr);

  bool loading() const { return loads_.loading(); }
  int page() const { return page_; }
  // Every vendor that matches the search, on all pages, as the backend counted them.
  qint64 total() const { return total_; }
  const QList<Json>& rows() const { return rows_; }
  const QString& searchText() const { return search_; }
  Pager pager() const { return pagerOf(page_, total_); }

  // The figures of the rows in view: what the shop owes (minor units), how many it owes
  // and how many are clear (nothing owed, or an advance).
  qint64 payableOnPage() const;
  int withDuesOnPage() const;
  int clearOnPage() const { return int(rows_.size()) - withDuesOnPage(); }

  // Loads the current page (page 1 first when `resetPage`) for the search text.
  QCoro::Task<> fetchVendors(bool resetPage = false);
  // Every edit of the search box: an empty text or one of three characters or more
  // loads page 1 once the typing has paused, for the text of that moment.
  void searchChanged(const QString& text);
  bool searchPending() const { return search_wait_.isPending(); }
  // Ends the search's wait at once (tests stand in for the clock).
  void settleSearchNow() { search_wait_.settleNow(); }
  QCoro::Task<> previousPage();
  QCoro::Task<> nextPage();
  // After the user confirmed: the row goes once the backend has deleted the vendor; the
  // total and figures wait for the next load.
  QCoro::Task<> deleteVendor(Json vendor);

 signals:
  void changed();
  void noted(const InventoryNote& note);

 private:
  void note(const QString& text, InventoryNote::Tone tone) { emit noted({text, tone}); }

  VendorService vendors_;
  QList<Json> rows_;
  qint64 total_ = 0;
  int page_ = 1;
  QString search_;
  NewestLoads loads_;
  SettledSearch search_wait_;
};
