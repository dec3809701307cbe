#pragma once

#include <functional>

#include <QtGlobal>

#include "screens/vendors/model/vendor_list_model.h"

class AppPager;
class QWidget;

// The pager under the vendor lists: fifteen rows a page always, so no size to choose; the
// rows shown of all that match, and the page among the pages.
class VendorPager {
 public:
  static AppPager* create(QWidget* parent);
  // Page `page` of `total` rows as `figures` count it, shown only when there are rows; a
  // direction without a page gets no action.
  static void show(AppPager* pager, const VendorListModel::Pager& figures, int page, qint64 total,
                   std::function<void()> onPrevious, std::function<void()> onNext);
};
