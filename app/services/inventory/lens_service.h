#pragma once

#include <variant>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/models/lens_model.h"

class ApiService;

// What became of a lens's stock change.
namespace lens_stock {
// The backend took it and answered the lens's quantity after it.
struct Updated {
  qint64 newQty = 0;
};
// No answer came: the change waits in the outbox and the next sync applies it, so the
// user must not repeat it.
struct Held {};
// Not done and not kept; `reason` is fit to show after "stock_update_failed".
struct Failed {
  QString reason;
};
}  // namespace lens_stock

using LensStockOutcome = std::variant<lens_stock::Updated, lens_stock::Held, lens_stock::Failed>;

// The lens operations that are not a form's save.
class LensService {
 public:
  // Where a lens's signed stock change goes, and its body.
  static inline const QString kAdjustStockPath = QStringLiteral("/api/inventory/lens/adjust-stock");
  static nlohmann::ordered_json stockChangeBody(const QString& lensId, qint64 delta, const QString& userId);

  // Adds `delta` (signed) to the lens's stock on the backend in the signed-in shop's
  // name. Never throws: every failure is an outcome.
  static QCoro::Task<LensStockOutcome> updateStock(ApiService& api, LensModel lens, qint64 delta);
};
