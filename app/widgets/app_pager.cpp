/*
 * Builds the bar once in the constructor and refills it from setParams(), which the constructor
 * also calls for the first page. The screen's parameters are kept, so that a size chosen later
 * reaches the callback of the latest call. A choice only calls that callback; the bar's numbers
 * stay as they are until the screen calls setParams() again.
 */
#include "widgets/app_pager.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "l10n/localizer.h"
#include "l10n/left_to_right.h"
#include "ui/colors.h"
#include "ui/kit_button.h"

namespace {

constexpr int kFallbackPageSize = 10;

// Both buttons share this look; `mirrorIcon` is set because previous and next swap sides in a
// right-to-left layout.
KitButton* pageButton(ui::Icon chevron, QWidget* parent) {
  return new KitButton(QString(),
                       {.content = QColor::fromRgba(ui::colors::ink),
                        .radius = 8,
                        .iconPixels = 16,
                        .minHeight = 34,
                        .mirrorIcon = true},
                       chevron, parent);
}

}  // namespace

AppPager::AppPager(const Params& params, QWidget* parent)
    : QFrame(parent),
      sizes_(new QComboBox(this)),
      sizesLabel_(new QLabel(l10n::text("stk_rows_per_page"), this)),
      range_(new QLabel(this)),
      page_(new QLabel(this)),
      previous_(pageButton(ui::Icon::ChevronLeft, this)),
      next_(pageButton(ui::Icon::ChevronRight, this)) {
  setProperty("kind", QStringLiteral("pager"));
  sizesLabel_->setProperty("role", QStringLiteral("note"));
  sizesLabel_->setProperty("tone", QStringLiteral("muted"));
  sizes_->setProperty("kind", QStringLiteral("pageSizes"));
  sizes_->setProperty("role", QStringLiteral("choice"));
  sizes_->setAccessibleName(sizesLabel_->text());
  for (QLabel* label : {range_, page_}) {
    label->setProperty("role", QStringLiteral("noteStrong"));
    label->setProperty("tone", QStringLiteral("muted"));
  }

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 8, 8);
  row->setSpacing(8);
  row->addWidget(sizesLabel_);
  row->addWidget(sizes_);
  row->addStretch();
  row->addWidget(range_);
  row->addSpacing(8);
  row->addWidget(previous_);
  row->addWidget(page_);
  row->addWidget(next_);

  // Only a choice of the user's reports a size; filling the list does not.
  connect(sizes_, &QComboBox::activated, this, [this](int index) {
    const QVariant size = sizes_->itemData(index);
    // The callback is looked up when the user chooses, not when connecting, so it may be empty or
    // replaced between pages.
    if (size.isValid() && params_.onRowsPerPageChanged) {
      params_.onRowsPerPageChanged(size.toInt());
    }
  });
  setParams(params);
}

void AppPager::setParams(const Params& params) {
  params_ = params;
  // Clearing and refilling the list changes its current index; the blocker keeps the box's signals
  // about that from reaching anyone.
  const QSignalBlocker blocker(sizes_);
  sizes_->clear();
  for (const int size : params.pageSizes) {
    // The size travels as the item's data, so the label can be any wording and both the lookup
    // below and the choice still work with the number.
    sizes_->addItem(params.sizeLabel ? params.sizeLabel(size) : QString::number(size), size);
  }
  // With sizes 10, 20, 50 and 100, a `rowsPerPage` of 20 selects 20, while 25 is not offered and
  // selects 10.
  sizes_->setCurrentIndex(sizes_->findData(shownPageSize(params.rowsPerPage, params.pageSizes)));
  sizes_->setVisible(!params.pageSizes.isEmpty());
  sizesLabel_->setVisible(!params.sizeLabel && !params.pageSizes.isEmpty());
  range_->setText(l10n::inPageDirection(
      params.range.isEmpty() ? rangeText(params.from, params.to, params.total) : params.range, isRightToLeft()));
  page_->setText(l10n::inPageDirection(params.pageLabel, isRightToLeft()));
  page_->setVisible(!params.pageLabel.isEmpty());
  previous_->setAction(params.onPrev);
  next_->setAction(params.onNext);
}

int AppPager::shownPageSize(int rowsPerPage, const QList<int>& pageSizes) {
  return pageSizes.contains(rowsPerPage) ? rowsPerPage : kFallbackPageSize;
}

QString AppPager::rangeText(int from, int to, int total) {
  // An empty list ignores `from` and `to`, so the caller need not adjust them.
  if (total == 0) {
    return QStringLiteral("0");
  }
  return l10n::text("stk_page_of", {l10n::leftToRight(QString::number(from)), l10n::leftToRight(QString::number(to)),
                                    l10n::leftToRight(QString::number(total))});
}
