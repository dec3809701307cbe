#pragma once

#include <functional>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "services/sync/write_outcome.h"

// How the label dialog saves a code onto its stock item, and that save made through the
// controller of the item's list (its saveBarcode) for as long as the list is there.
class CodeSaving {
 public:
  using SaveCode = std::function<QCoro::Task<WriteOutcome>(QString code)>;

  template <typename ListController>
  static SaveCode through(QPointer<ListController> controller, QString itemId) {
    return [controller, itemId](QString code) { return save(controller, itemId, std::move(code)); };
  }

 private:
  template <typename ListController>
  static QCoro::Task<WriteOutcome> save(QPointer<ListController> controller, QString itemId, QString code) {
    if (!controller) {
      co_return WriteOutcome::refused(l10n::text("barcode_list_closed"));
    }
    co_return co_await controller->saveBarcode(std::move(itemId), std::move(code));
  }
};
