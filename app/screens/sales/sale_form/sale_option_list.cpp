#include "screens/sales/sale_form/sale_option_list.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QFrame* rule() {
  auto* line = new QFrame;
  line->setProperty("kind", QStringLiteral("rule"));
  return line;
}

}  // namespace

SaleOptionList::SaleOptionList(int width, int maxHeight, QWidget* header, QWidget* parent)
    : QFrame(parent), header_(header), list_(new QWidget), rowsLayout_(nullptr) {
  // The order form's customer list has the same look.
  setProperty("kind", QStringLiteral("customerPanel"));
  setFixedWidth(width);
  setMaximumHeight(maxHeight);
  rowsLayout_ = new QVBoxLayout(list_);
  rowsLayout_->setContentsMargins(6, 4, 6, 6);
  rowsLayout_->setSpacing(2);
  auto* scroll = new QScrollArea;
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (header != nullptr) {
    layout->addWidget(header);
    layout->addWidget(rule());
  }
  layout->addWidget(scroll, 1);
}

void SaleOptionList::setRows(const QList<QPushButton*>& rows) {
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  rows_ = rows;
  for (QPushButton* row : rows_) {
    if (rowsLayout_->count() > 0) {
      rowsLayout_->addWidget(rule());
    }
    row->setProperty("kind", QStringLiteral("customerRow"));
    row->setCursor(Qt::PointingHandCursor);
    rowsLayout_->addWidget(row);
  }
  rowsLayout_->addStretch();
  adjustSize();
}

QSize SaleOptionList::sizeHint() const {
  const int headerHeight = header_ != nullptr ? header_->sizeHint().height() + 1 : 0;
  return {width(), headerHeight + list_->sizeHint().height() + 2 * frameWidth() + 4};
}
