#include "screens/sales/sale_form/sale_option_list.h"

#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QFrame* rule() {
  auto* line = new QFrame;
  line->setProperty("kind", QStringLiteral("rule"));
  return line;
}

}  // namespace

SaleOptionList::SaleOptionList(QWidget* header, QWidget* parent)
    : QFrame(parent), header_(header), list_(new QWidget), scroll_(new QScrollArea), rowsLayout_(nullptr) {
  // The order form's customer list has the same look.
  setProperty("kind", QStringLiteral("customerPanel"));
  rowsLayout_ = new QVBoxLayout(list_);
  rowsLayout_->setContentsMargins(6, 4, 6, 6);
  rowsLayout_->setSpacing(2);
  scroll_->setWidget(list_);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (header != nullptr) {
    layout->addWidget(header);
    layout->addWidget(rule());
  }
  layout->addWidget(scroll_, 1);
}

void SaleOptionList::setRows(const QList<QPushButton*>& rows) {
  while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  rows_ = rows;
  current_ = -1;
  const auto add = [this](QWidget* widget) {
    rowsLayout_->addWidget(widget);
    // Shown now, not once the event loop turns as a list in view would have it: only shown
    // rows count in the height the floating panel takes right after this, which was
    // otherwise that of the header alone, an empty box.
    widget->show();
  };
  for (QPushButton* row : rows_) {
    if (rowsLayout_->count() > 0) {
      add(rule());
    }
    row->setProperty("kind", QStringLiteral("customerRow"));
    row->setCursor(Qt::PointingHandCursor);
    // Reached by the arrow keys from the field; Tab goes on to the next field.
    row->setFocusPolicy(Qt::NoFocus);
    add(row);
  }
  rowsLayout_->addStretch();
  adjustSize();
}

void SaleOptionList::setCurrentSuggestion(int row) {
  current_ = row >= 0 && row < rows_.size() ? row : -1;
  for (int index = 0; index < rows_.size(); ++index) {
    QPushButton* button = rows_.at(index);
    button->setProperty("current", index == current_);
    button->style()->unpolish(button);
    button->style()->polish(button);
  }
  if (current_ >= 0) {
    scroll_->ensureWidgetVisible(rows_.at(current_), 0, 0);
  }
}

void SaleOptionList::pickSuggestion(int row) {
  if (row >= 0 && row < rows_.size()) {
    rows_.at(row)->click();
  }
}

QSize SaleOptionList::sizeHint() const {
  const int headerHeight = header_ != nullptr ? header_->sizeHint().height() + 1 : 0;
  return {width(), headerHeight + list_->sizeHint().height() + 2 * frameWidth() + 4};
}
