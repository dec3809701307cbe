#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in a line at their preferred sizes, aligned to the end, and
// continues on a further line when the width runs out: a row of actions that stays
// whole at any zoom.
class WrapLayout final : public QLayout {
  Q_OBJECT

 public:
  WrapLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent = nullptr);
  ~WrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  // Lines start at the leading edge instead, as filter chips read.
  void setAlignedToStart(bool alignedToStart) { alignedToStart_ = alignedToStart; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  int arrange(const QRect& rect, bool place) const;

  int verticalSpacing_;
  bool alignedToStart_ = false;
  QList<QLayoutItem*> items_;
};
