#pragma once

#include <algorithm>

#include <QtGlobal>

// Which of a list's matches one page shows, as its pager tells them (rows counted from 1).
struct PageSpan {
  int index = 0;     // the page, from 0
  int size = 0;      // rows per page
  qint64 shown = 0;  // the rows the page holds
  qint64 total = 0;  // every match

  // 0 and 0 when nothing matches.
  qint64 firstRow() const { return total <= 0 ? 0 : std::clamp<qint64>(qint64(index) * size + 1, 1, total); }
  qint64 lastRow() const { return std::clamp<qint64>(qint64(index) * size + shown, 0, std::max<qint64>(total, 0)); }
  bool hasPrevious() const { return index >= 1; }
  bool hasNext() const { return qint64(size) * (index + 1) < total; }
};
