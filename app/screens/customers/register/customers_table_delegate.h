#pragma once

#include <QList>
#include <QStyledItemDelegate>

#include "ui/icons.h"

class CustomersTableModel;

// Paints the register's cells (the avatar and name, chips for balance, status and kind,
// the fulfillment and booking lines, the row's actions) and reports clicks on them.
class CustomersTableDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  struct Action {
    QString id;
    ui::Icon icon;
    QRgb color;
    QString tooltip;
  };

  // `host` gives the cells their font and zoom.
  CustomersTableDelegate(const CustomersTableModel& model, QWidget* host);

  // The actions of every row, and which of them work.
  void setActions(QList<Action> actions, QList<bool> enabled);
  void setStatusEnabled(bool enabled) { statusEnabled_ = enabled; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // Where each action sits in an actions cell.
  QList<QRectF> actionBoxes(const QRect& cell, int count, Qt::LayoutDirection direction) const;

 signals:
  void selectToggled(int row);
  void nameClicked(int row);
  // The status chip, where it is on the view, for its menu.
  void statusClicked(int row, const QRect& chip);
  void actionClicked(int row, const QString& action);

 private:
  void paintName(QPainter& painter, const QRect& cell, int row) const;
  void paintChip(QPainter& painter, const QRect& cell, const QString& text, QRgb color, bool arrow) const;
  void paintFulfillment(QPainter& painter, const QRect& cell, int row, const QString& mode) const;
  void paintDate(QPainter& painter, const QRect& cell, int row, const QString& date) const;
  void paintActions(QPainter& painter, const QRect& cell) const;

  const CustomersTableModel& model_;
  const QWidget* host_;
  QList<Action> actions_;
  QList<bool> enabled_;
  bool statusEnabled_ = false;
};
