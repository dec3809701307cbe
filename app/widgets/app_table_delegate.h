#pragma once

#include <QStyledItemDelegate>

class QKeyEvent;

class AppTableModel;
struct PillLook;

// Paints the cells of a kit table: text in the ink tone or the row's colour, cut with an
// ellipsis, with an optional tag under it; check boxes filled with the accent when
// checked; status pills; a badge with its mark before the text; the row's actions as
// small tinted icon buttons. A click on a check box toggles it, a click on an action
// reports it. From the keyboard, the current cell of an actions column rings one of its
// actions while the view has the focus.
class AppTableDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // In the current cell of an actions column, Left and Right move the ring among the
  // actions as they are drawn and Space or Enter reports the ringed one. False for any
  // other key or cell, and past the last action, so that the view moves on.
  bool keyPress(const QKeyEvent& key, const QModelIndex& current, Qt::LayoutDirection direction);
  // A cell the keyboard moves to rings its first action.
  void ringFirstAction() { ringedAction_ = 0; }

  // Where the check box, or each action, sits in a cell.
  static QRectF checkBox(const QStyleOptionViewItem& option, const QModelIndex& index);
  static QList<QRectF> actionBoxes(const QStyleOptionViewItem& option, const QModelIndex& index);
  // Where a pill cell's pill, and a badge cell's badge and its text, sit.
  static QRectF pillBox(const QStyleOptionViewItem& option, const QModelIndex& index);
  static QRectF badgeBox(const QStyleOptionViewItem& option, const QModelIndex& index);
  static QRectF badgeTextArea(const QStyleOptionViewItem& option, const QModelIndex& index);

  // The check box at the reading start of `area`, and its painting; the heading's box
  // is the same.
  static QRectF checkBoxIn(const QWidget* widget, const QRect& area, Qt::LayoutDirection direction);
  static void paintCheckBox(QPainter* painter, const QWidget* widget, const QRectF& box, bool checked);

 signals:
  // `row` is the screen's index of the row.
  void actionTriggered(int row, const QString& action);

 private:
  static const AppTableModel* tableModel(const QModelIndex& index);
  static QRect content(const QStyleOptionViewItem& option, const QModelIndex& index);
  // The left edge of a run `width` wide placed in `area` as the column aligns it.
  static double runLeft(const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& area, double width);
  // The cell's text, its numbers kept left to right.
  static QString shownText(const QModelIndex& index);
  // The small pill a text cell may carry under its text.
  static PillLook tagLook();
  void paintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintPill(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintBadge(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  // The ringed action of the current cell, within its actions.
  qsizetype ringedAction(qsizetype count) const;

  qsizetype ringedAction_ = 0;
};
