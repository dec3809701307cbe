#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "screens/inventory/models/lens_model.h"

class AppPager;
class AppTableModel;
class AppTableView;
class CurrencyProvider;
class QStackedWidget;

// One page of lens lines: a tick per row and one for the page, sortable headings, the
// pager and each row's actions (view, edit, stock, barcode, delete). It keeps nothing of
// its own: the list gives it the page and answers its actions.
class LensTable final : public QWidget {
  Q_OBJECT

 public:
  struct Page {
    QList<LensModel> rows{};
    int pageIndex = 0;
    int pageSize = 10;
    qint64 total = 0;
    std::optional<int> sortColumn{};
    bool ascending = true;
    QStringList selected{};
    bool loading = false;
    // Stock changes of the rows that wait in the outbox, by lens id.
    QHash<QString, qint64> held{};
  };

  struct Actions {
    std::function<void(const QString& id, bool ticked)> selectionChanged{};
    // The heading's box: every row of this page at once.
    std::function<void(bool ticked)> pageTicked{};
    std::function<void(int pageIndex)> pageChanged{};
    std::function<void(int size)> pageSizeChanged{};
    std::function<void(int column, bool ascending)> sortChanged{};
    // "view", "edit", "stock", "barcode" or "delete".
    std::function<void(const LensModel& lens, const QString& action)> rowAction{};
  };

  LensTable(Actions actions, const CurrencyProvider* currency, QWidget* parent = nullptr);

  void setPage(Page page);

  AppTableView* view() const { return view_; }
  AppPager* pager() const { return pager_; }
  // The table, the empty state or the spinner.
  QWidget* shownPart() const;

  // "2024-03-05", from the time as the record holds it.
  static QString formatDate(const QDateTime& time);

 private:
  void buildColumns();
  void headingClicked(int section);

  Actions actions_;
  const CurrencyProvider* currency_;
  Page page_;
  QStackedWidget* stack_ = nullptr;
  AppTableModel* model_ = nullptr;
  AppTableView* view_ = nullptr;
  AppPager* pager_ = nullptr;
};
