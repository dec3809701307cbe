#pragma once

#include <QStyledItemDelegate>

// Paints a picker's row: the stock mark at the start, the title (with a "Suggested"
// badge on a suggested lens) over the subtitle, and a frame's closing mark at the end.
// The texts are the shop's data, so they read left to right in every language and
// stand at the start edge.
class PickerRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit PickerRowDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Every row's height in `view`: two lines of its font and the padding.
  static int rowHeight(const QWidget* view);
};
