#pragma once

#include <optional>

#include <QByteArray>
#include <QSizeF>

// Qt's PDF writer rounds a page to whole points (its page layout counts in whole
// points), so a 38 × 25 mm label would come out 108 × 71 pt instead of 107.72 × 70.87.
// This gives every page its exact size: each page's media box is written anew, its top
// left corner kept where Qt draws from, and the cross-reference table is moved along
// with the bytes the longer boxes shift.
class PdfPageBox {
 public:
  // The PDF with every page `points` large; nothing for a file not laid out the way
  // Qt writes one (a single cross-reference table, one media box per page).
  static std::optional<QByteArray> exact(const QByteArray& pdf, QSizeF points);
};
