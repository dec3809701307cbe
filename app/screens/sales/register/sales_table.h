#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "screens/sales/register/sales_row.h"

class AppPager;
class AppTableModel;
class AppTableView;
class CurrencyProvider;
class QStackedWidget;

namespace plugins {
class UrlLauncher;
}

// The sales register's page: a tick per row and one for the page, the sortable columns
// (name, contact, serial, amount, date, type), each row's actions (receipt, WhatsApp
// chat, receipt PDF, delete) and the paging bar. The screen owns the rows, paging, order
// and selection; the table keeps only which column it shows sorted, and reports the
// user's wishes. A delete is reported only after the user confirmed it.
class SalesTable final : public QWidget {
  Q_OBJECT

 public:
  using Json = nlohmann::ordered_json;

  struct Page {
    bool isLoading = false;
    QList<Json> rows{};
    int page = 0;
    int limit = 20;
    qint64 total = 0;
    QSet<QString> selectedIds{};
  };

  struct Actions {
    std::function<void(int page)> onPage{};
    std::function<void(int limit)> onLimit{};
    // `column` is the data column, 0 name to 5 type.
    std::function<void(int column, bool ascending)> onSort{};
    std::function<void(const QString& id)> onDelete{};
    std::function<void(const QString& id, bool selected)> onSelect{};
    // The receipt PDF of a row, to hand to the system's sharing.
    std::function<void(const Json& sale)> onDownload{};
    // The receipt card of a row.
    std::function<void(const Json& sale)> onView{};
  };

  SalesTable(Actions actions, const CurrencyProvider* currency, plugins::UrlLauncher* launcher,
             QWidget* parent = nullptr);

  void setPage(Page page);

  AppTableView* view() const { return view_; }
  AppPager* pager() const { return pager_; }
  // The table, the empty state or the spinner.
  QWidget* shownPart() const;
  std::optional<int> sortColumn() const { return sortColumn_; }

 private:
  void buildColumns();
  void headingClicked(int section);
  void rowAction(int row, const QString& action);

  Actions actions_;
  const CurrencyProvider* currency_;
  plugins::UrlLauncher* launcher_;
  Page page_;
  QList<SalesRow> rows_;
  std::optional<int> sortColumn_;
  bool ascending_ = true;
  QStackedWidget* stack_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* view_ = nullptr;
  AppPager* pager_ = nullptr;
};
