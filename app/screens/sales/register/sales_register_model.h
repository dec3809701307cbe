#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "screens/sales/register/sales_query.h"
#include "utils/settled_search.h"

class ApiService;

// The sales register's state without its widgets: the filters, the page shown, the order,
// the selection, and the loads that fill it. Loads are numbered as they start and only the
// newest one's answer or failure is applied, so a slow answer of an older filter never
// shows. The register opens on today, as the clock it is given tells it.
class SalesRegisterModel final : public QObject {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;
  using Clock = std::function<QDateTime()>;

  static inline const QString kSearchTag = QStringLiteral("sales_search_tag");

  explicit SalesRegisterModel(ApiService& api, Clock clock = &QDateTime::currentDateTime, QObject* parent = nullptr);
  ~SalesRegisterModel() override;

  const SalesQuery& query() const { return query_; }
  const QString& lastSearched() const { return lastSearched_; }
  const QList<Json>& rows() const { return rows_; }
  qint64 total() const { return total_; }
  int page() const { return page_; }
  int limit() const { return limit_; }
  bool isLoading() const { return loading_; }
  const QSet<QString>& selectedIds() const { return selected_; }

  QDateTime startOfToday() const;
  QDateTime endOfToday() const;
  // Both bounds set to today's, as the clock tells it now.
  bool isTodayFilter() const;

  // Loads one page; with `reset` the first one, from an empty page and selection. The
  // task ends once its answer was applied, or dropped for a newer load's.
  QCoro::Task<> fetchSales(bool reset);
  // The same, for callers that do not wait.
  void fetch(bool reset);

  // Set while an export fetches its rows.
  void setLoading(bool loading);
  void setType(const QString& type);
  void setFrom(const QDate& day);
  void setTo(const QDate& day);
  void showToday();
  void clearDateFilters();
  // A range chosen elsewhere (the spreadsheet's) becomes the register's, without a load.
  void adoptRange(std::optional<QDateTime> from, std::optional<QDateTime> to);
  // Every change of the search box: an empty text or one of three letters or more loads
  // the first page once the typing has paused; the current text goes with every load.
  void editSearch(const QString& text);
  bool isSearchPending() const { return search_.isPending(); }
  void setPage(int page);
  void setLimit(int limit);
  // A table column (0 name to 5 type) and direction; restarts at the first page.
  void sort(int column, bool ascending);
  void select(const QString& id, bool selected);
  void clearSelection();
  // The loaded rows whose ids are selected, in row order.
  QStringList selectedIdsOfPage() const;

 signals:
  void changed();
  // A page was loaded and shown.
  void loaded();
  // "Failed: " and why.
  void loadFailed(const QString& message);

 private:
  ApiService& api_;
  Clock clock_;
  SalesQuery query_;
  QString searchText_;
  QString lastSearched_;
  QList<Json> rows_;
  qint64 total_ = 0;
  int page_ = 0;
  int limit_ = 20;
  bool loading_ = false;
  QSet<QString> selected_;
  quint64 generation_ = 0;
  SettledSearch search_;
};
