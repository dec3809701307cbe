#pragma once

#include <QStyledItemDelegate>

// One refused row of the import report: a red pill with the row number at the reading
// start, the identifier beside it above the reason, a thin divider under the line.
// Painted, so a report of thousands of rows costs no widget per line.
class ImportFailureDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
