#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include "screens/audit/widgets/audit_column.h"

class ExcelRow;
class ExportResult;

namespace plugins {
class FileDialogs;
}

// The audit's list element: the owner's rows under a set of columns, with a free-text
// search, sorting by any column, pages of 25, 50 or 100 rows, an optional load-more for
// lists the backend pages, an optional row tap, and CSV and XLSX export of the searched
// and sorted rows. It keeps no rows of its own beyond the owner's latest list: search,
// sort and page settings survive a new list, the page clamped to the new page count.
class AuditDataTable final : public QWidget {
  Q_OBJECT

 public:
  using Row = nlohmann::ordered_json;

  struct Options {
    // The exported files' base name.
    QString exportName{};
    // Shown when no row is visible.
    QString emptyKey{};
    // Without it rows do not react to taps.
    std::function<void(const Row& row)> onRowTap{};
    // Asks the owner for the next rows; the owner gives the longer list with setRows and
    // then calls finishLoadMore.
    std::function<void()> onLoadMore{};
    // The save dialog of the CSV and the folder choice of the XLSX; no export without it.
    plugins::FileDialogs* dialogs = nullptr;
  };

  static constexpr int kPageSizes[] = {25, 50, 100};

  AuditDataTable(QList<AuditColumn> columns, Options options, QWidget* parent = nullptr);
  ~AuditDataTable() override;

  // The owner's rows (a JSON array of objects, in the backend's order; anything else
  // reads as none) and whether the backend has further rows.
  void setRows(const Row& rows, bool hasMore);

  // What the user can do, also callable from code.
  void setSearchText(const QString& text);
  // As a tap on the column's heading: ascending first, the sorted column reversed.
  void sortBy(int column);
  void setPage(int page);
  void setPageSize(int size);
  void loadMore();
  // The load of further rows asked for has ended, with new rows or without.
  void finishLoadMore();
  void exportCsv();
  void exportExcel();

  // The visible rows of all pages, searched and sorted.
  QList<Row> visibleRows() const;
  // The rows of the page shown.
  QList<Row> pageRows() const;
  // The page shown (from 0), clamped to the pages there are, and the number of pages.
  int pageShown() const;
  int pageCount() const;
  int pageSize() const;
  bool loadingMore() const;
  // One entry per visible row: each column's translated heading with, for a numeric
  // column, the raw value, else the display text. Headings that translate alike share
  // an entry, the later column's value winning.
  QList<ExcelRow> exportRows() const;

 private:
  struct Parts;

  QWidget* buildToolBar();
  QWidget* buildEmptyState();
  QWidget* buildView();
  QWidget* buildPagerBar();
  // `row` is the index of the row on the page shown.
  void rowAction(int row, const QString& action);
  // The floating message of an export that ended; none when it was cancelled.
  void tell(const ExportResult& result);
  void refresh();

  std::unique_ptr<Parts> parts_;
};
