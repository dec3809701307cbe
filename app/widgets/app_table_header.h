#pragma once

#include <QHeaderView>

// The heading row of a kit table: a tinted band with small spaced capitals-style titles
// in the muted tone, an arrow beside the title the table is sorted by, and a hairline
// under it.
class AppTableHeader final : public QHeaderView {
  Q_OBJECT

 public:
  explicit AppTableHeader(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
  QSize sectionSizeFromContents(int logicalIndex) const override;
};
