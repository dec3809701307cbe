#pragma once

#include <QHeaderView>

// The heading row of a kit table: a tinted band with small spaced capitals-style titles
// in the muted tone, an arrow beside the title the table is sorted by, and a hairline
// under it. A column whose model gives its heading a check state shows a box there; a
// click on the heading flips it.
class AppTableHeader final : public QHeaderView {
  Q_OBJECT

 public:
  explicit AppTableHeader(QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // Where a heading's box sits.
  QRectF checkBox(int logicalIndex) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;

 private:
  QVariant checkState(int logicalIndex) const;
  void flipCheck(int logicalIndex);
};
