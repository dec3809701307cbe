/*
 * Keeps two card columns in a grid and moves the right one between the cell beside the left column
 * and the cell below it. Cards go into the layouts behind left() and right(), so they stay where
 * they are when the arrangement changes.
 */
#include "screens/receipts/receipt_columns.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "ui/metrics.h"

namespace {

QVBoxLayout* columnOf(QWidget* column) {
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(ui::metrics::spaceLg);
  return layout;
}

}  // namespace

// The columns must be declared before their layouts in the class: members are initialised in
// declaration order, and columnOf needs the finished widget.
ReceiptColumns::ReceiptColumns(QWidget* parent)
    : QWidget(parent),
      grid_(new QGridLayout(this)),
      leftColumn_(new QWidget),
      rightColumn_(new QWidget),
      left_(columnOf(leftColumn_)),
      right_(columnOf(rightColumn_)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->addWidget(leftColumn_, 0, 0, Qt::AlignTop);
  grid_->addWidget(rightColumn_, 1, 0, Qt::AlignTop);
  grid_->setVerticalSpacing(ui::metrics::spaceLg);
  // Only between columns that hold something: none while they are stacked.
  grid_->setHorizontalSpacing(ui::metrics::spaceXl);
}

void ReceiptColumns::setSideBySide(bool sideBySide) {
  // Skips needless layout work on repeated resizes. The initial false matches the stacked cells
  // set up in the constructor.
  if (sideBySide == sideBySide_) {
    return;
  }
  sideBySide_ = sideBySide;
  // Taken out of its old cell first; removeWidget neither deletes nor reparents the column.
  grid_->removeWidget(rightColumn_);
  grid_->addWidget(rightColumn_, sideBySide ? 0 : 1, sideBySide ? 1 : 0, Qt::AlignTop);
  // Side by side, 1000 pixels left after the gap are shared as 600 and 400. Stacked, the empty
  // second column gets no stretch.
  grid_->setColumnStretch(0, sideBySide ? 3 : 1);
  grid_->setColumnStretch(1, sideBySide ? 2 : 0);
}
