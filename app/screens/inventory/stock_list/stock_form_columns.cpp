/*
 * Keeps two standing column layouts inside a width-capped widget and moves form sections between
 * them. The constructor sets the proportions; place() may then be called again whenever the
 * arrangement changes.
 */
#include "screens/inventory/stock_list/stock_form_columns.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

StockFormColumns::StockFormColumns(const Params& params, QWidget* parent)
    : QWidget(parent), rightStretch_(params.rightStretch), left_(new QVBoxLayout), right_(new QVBoxLayout) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  auto* centred = new QWidget(this);
  centred->setMaximumWidth(params.maxWidth);
  outer->addWidget(centred);
  columns_ = new QHBoxLayout(centred);
  columns_->setContentsMargins(0, 0, 0, 0);
  columns_->setSpacing(16);
  for (QVBoxLayout* column : {left_, right_}) {
    column->setSpacing(16);
  }
  columns_->addLayout(left_, params.leftStretch);
  columns_->addLayout(right_, params.rightStretch);
}

void StockFormColumns::place(const QList<QWidget*>& left, const QList<QWidget*>& right) {
  for (QVBoxLayout* column : {left_, right_}) {
    // Deletes only the layout's items, old stretch included. The section widgets survive, so the
    // same ones can be placed again.
    while (QLayoutItem* item = column->takeAt(0)) {
      delete item;
    }
  }
  for (QWidget* section : left) {
    left_->addWidget(section);
  }
  for (QWidget* section : right) {
    right_->addWidget(section);
  }
  left_->addStretch(1);
  right_->addStretch(1);
  // Index 1 is the right column. A stretch of 0 gives an empty one no share; the stored value
  // restores it later.
  columns_->setStretch(1, right.isEmpty() ? 0 : rightStretch_);
}
