/*
 * Makes and fills an AppPager for lists with a fixed page size. create() gives a pager whose size
 * choice is hidden, and show() is then called on it for each new state with the figures and the
 * two actions.
 */
#include "screens/vendors/vendor_pager.h"

#include <QComboBox>
#include <QMap>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "ui/kit_button.h"
#include "widgets/app_pager.h"

namespace {


// A size label of its own keeps the bar from asking for a size it does not offer.
QString noSizeLabel(int) { return {}; }

}  // namespace

AppPager* VendorPager::create(QWidget* parent) {
  auto* pager = new AppPager({.pageSizes = {}, .sizeLabel = noSizeLabel}, parent);
  pager->sizeChoice()->hide();
  pager->previousButton()->setToolTip(l10n::text("vnd_ui_prev_page"));
  pager->nextButton()->setToolTip(l10n::text("vnd_ui_next_page"));
  return pager;
}

void VendorPager::show(AppPager* pager, const VendorListModel::Pager& figures, int page, qint64 total,
                       std::function<void()> onPrevious, std::function<void()> onNext) {
  pager->setVisible(total > 0);
  // The key "total" means two things: the matching rows in the range text, the number of pages in
  // the page text. Page 2 of 40 rows fills the first with 16, 30 and 40 and the second with 2 and
  // 3.
  pager->setParams(
      {.onPrev = figures.hasPrevious ? std::move(onPrevious) : nullptr,
       .onNext = figures.hasNext ? std::move(onNext) : nullptr,
       .pageSizes = {},
       .range = l10n::text("showing_x_of_y", QMap<QString, QString>{{QStringLiteral("from"), l10n::leftToRightNumber(figures.from)},
                                                                     {QStringLiteral("to"), l10n::leftToRightNumber(figures.to)},
                                                                     {QStringLiteral("total"), l10n::leftToRightNumber(total)}}),
       .pageLabel = l10n::text("page_x_of_y", QMap<QString, QString>{{QStringLiteral("current"), l10n::leftToRightNumber(page)},
                                                                      {QStringLiteral("total"), l10n::leftToRightNumber(figures.pages)}}),
       .sizeLabel = noSizeLabel});
}
