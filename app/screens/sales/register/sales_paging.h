#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

// What the paging bar under the sales table shows for page `page` (from 0) of `limit`
// rows out of `total`.
struct SalesPaging {
  int page = 0;
  int limit = 20;
  qint64 total = 0;

  static const QList<int> kSizes;

  // Rows from 1; both 0 when there are none.
  qint64 firstRow() const;
  qint64 lastRow() const;
  bool hasPrevious() const { return page >= 1; }
  bool hasNext() const { return qint64(page + 1) * limit < total; }

  // "Showing 1 to 10 of 25", "Page 1" and "10 per page", their numbers kept left to right.
  QString rangeText() const;
  QString pageText() const;
  static QString sizeText(int size);
  // The size to ask for when the user picks `size`: none for the size shown.
  std::optional<int> chosenSize(int size) const;
};
