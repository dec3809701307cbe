#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/inventory/barcode_labels/code_saving.h"
#include "services/inventory/lens_service.h"
#include "screens/inventory/models/lens_model.h"

class QWidget;

// What the lens list opens that lives outside it: the lens form for a new line and for
// an edit, the stock dialog with its change sent, the performance report, the import
// wizard and the barcode labels. Each runs over `context`; an absent one does nothing.
struct LensListActions {
  // `closed` runs however the form page closes.
  std::function<void(QWidget* context, std::function<void()> closed)> openAdd{};
  // `closed` is told whether the edit was saved.
  std::function<void(QWidget* context, const LensModel& lens, std::function<void(bool saved)> closed)> openEdit{};
  // Nothing when the user closed the stock dialog without a change.
  std::function<QCoro::Task<std::optional<LensStockOutcome>>(QWidget* context, LensModel lens)> changeStock{};
  std::function<void(QWidget* context)> openPerformance{};
  std::function<void(QWidget* context, std::function<void()> afterImport)> openImport{};
  std::function<void(QWidget* context, const LensModel& lens, CodeSaving::SaveCode saveCode)>
      openLabels{};
};
