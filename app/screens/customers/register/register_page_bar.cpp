/*
 * Shows the row range, the page number and the page size, and passes the user's paging on through
 * callbacks. A click on a button only calls out: the numbers change when the owner calls setParams
 * with the new page. Between two such calls showRows rewrites the range text alone, against the
 * total of the last Params.
 */
#include "screens/customers/register/register_page_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/colors.h"
#include "ui/kit_button.h"

namespace {

KitButton* pageButton(ui::Icon chevron, QWidget* parent) {
  return new KitButton(QString(),
                       {.content = QColor::fromRgba(ui::colors::ink),
                        .radius = 8,
                        .iconPixels = 16,
                        .minHeight = 34,
                        .mirrorIcon = true},
                       chevron, parent);
}

QString number(qint64 value) { return l10n::leftToRight(QString::number(value)); }

}  // namespace

RegisterPageBar::RegisterPageBar(QWidget* parent)
    : QWidget(parent),
      range_(new QLabel(this)),
      previous_(pageButton(ui::Icon::ChevronLeft, this)),
      page_(new QLabel(this)),
      next_(pageButton(ui::Icon::ChevronRight, this)),
      sizes_(new QComboBox(this)) {
  for (QLabel* label : {range_, page_}) {
    label->setProperty("role", QStringLiteral("noteStrong"));
    label->setProperty("tone", QStringLiteral("muted"));
  }
  sizes_->setProperty("role", QStringLiteral("choice"));
  for (const int size : {10, 20, 50, 100}) {
    // The size travels as item data, so the handler and setParams work with the number and not
    // with the translated text.
    sizes_->addItem(l10n::text("per_page", {number(size)}), size);
  }
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 0);
  row->setSpacing(8);
  row->addStretch();
  row->addWidget(range_);
  row->addSpacing(8);
  row->addWidget(previous_);
  row->addWidget(page_);
  row->addWidget(next_);
  row->addSpacing(8);
  row->addWidget(sizes_);
  // activated comes from the user's choice only, so the setCurrentIndex in setParams doesn't call
  // back to the owner.
  connect(sizes_, &QComboBox::activated, this, [this](int index) {
    if (params_.onPageSizeChanged) {
      params_.onPageSizeChanged(sizes_->itemData(index).toInt());
    }
  });
  setParams({});
}

void RegisterPageBar::setParams(const Params& params) {
  // Stored before showRows, which reads the total from params_.
  params_ = params;
  showRows(params.firstRowNumber, params.lastRowNumber);
  page_->setText(l10n::text("page", {number(params.pageIndex + 1)}));
  // With both callbacks set, rows 11 to 20 of 45 give both buttons an action; rows 41 to 45 leave
  // the next button without one.
  const bool canGoBack = params.firstRowNumber > 1 && params.onPrevPage;
  const bool canGoOn = params.lastRowNumber < params.totalCount && params.onNextPage;
  previous_->setAction(canGoBack ? params.onPrevPage : std::function<void()>());
  next_->setAction(canGoOn ? params.onNextPage : std::function<void()>());
  const QSignalBlocker blocker(sizes_);
  // findData gives -1 for a size that isn't offered, such as 25; max turns that into the first
  // entry, 10.
  sizes_->setCurrentIndex(std::max(0, sizes_->findData(params.pageSize)));
}

void RegisterPageBar::showRows(qint64 first, qint64 last) {
  range_->setText(l10n::text("showing_customers", {number(first), number(last), number(params_.totalCount)}));
}
