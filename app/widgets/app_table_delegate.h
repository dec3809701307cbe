#pragma once

#include <QStyledItemDelegate>

class AppTableModel;

// Paints the cells of a kit table: text in the ink tone, cut with an ellipsis; check
// boxes filled with the accent when checked; the row's actions as small tinted icon
// buttons. A click on a check box toggles it, a click on an action reports it.
class AppTableDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Where the check box, or each action, sits in a cell.
  static QRectF checkBox(const QStyleOptionViewItem& option, const QModelIndex& index);
  static QList<QRectF> actionBoxes(const QStyleOptionViewItem& option, const QModelIndex& index);

 signals:
  // `row` is the screen's index of the row.
  void actionTriggered(int row, const QString& action);

 private:
  static const AppTableModel* tableModel(const QModelIndex& index);
  static QRect content(const QStyleOptionViewItem& option, const QModelIndex& index);
  void paintCheck(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
