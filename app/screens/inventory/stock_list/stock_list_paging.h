#pragma once

#include <functional>

#include <QPointer>

#include <qcoro/qcorotask.h>

#include "widgets/app_pager.h"

// Where an inventory list's page stands, as its pager shows it.
struct StockListPage {
  qint64 from = 0;
  qint64 to = 0;
  qint64 total = 0;
  bool hasPrevious = false;
  bool hasNext = false;
  int rowsPerPage = 0;
};

// The pager's wiring to a list's controller, which has previousPage(), nextPage() and
// choosePageSize(int); each step is dropped once the controller has gone.
template <class Controller>
AppPager::Params stockListPaging(Controller* controller, const StockListPage& page) {
  const QPointer<Controller> guarded(controller);
  const auto step = [guarded](QCoro::Task<> (Controller::*move)()) -> std::function<void()> {
    return [guarded, move] {
      if (guarded) {
        QCoro::Task<> loading = (guarded->*move)();
      }
    };
  };
  return {.from = int(page.from),
          .to = int(page.to),
          .total = int(page.total),
          .onPrev = page.hasPrevious ? step(&Controller::previousPage) : nullptr,
          .onNext = page.hasNext ? step(&Controller::nextPage) : nullptr,
          .rowsPerPage = page.rowsPerPage,
          .onRowsPerPageChanged = [guarded](int size) {
            if (guarded) {
              QCoro::Task<> loading = guarded->choosePageSize(size);
            }
          }};
}
