/*
 * Turns the typed quantity into a preview and, on confirming, into a signed change, and bounds the
 * stock a change leads to. Preview and confirmation parse the text alike, so zero, a negative
 * number or no number fails in both.
 */
#include "screens/inventory/frames/model/stock_change.h"

#include <algorithm>
#include <limits>

#include "screens/inventory/stock_ui/stock_ui.h"

namespace {

const QString kDash = QStringLiteral("—");

}  // namespace

qint64 StockChange::quantity(const QString& text) {
  bool ok = false;
  const qint64 value = text.trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

StockChange::Preview StockChange::preview(Mode mode, const QString& text) const {
  const qint64 q = quantity(text);
  if (q <= 0) {
    return Preview{.valid = false, .changeText = kDash, .afterText = kDash, .look = AfterLook::Invalid};
  }
  const qint64 after = mode == Mode::Add ? current_ + q : current_ - q;
  AfterLook look = AfterLook::Low;
  if (after < 0) {
    look = AfterLook::Negative;
  } else if (after > minimum_ || minimum_ < 1) {
    // With minimum 3, a stock of 4 afterwards is Fine and one of 3 or 0 is Low; a minimum below 1
    // turns Low off.
    look = AfterLook::Fine;
  }
  const QString sign = mode == Mode::Add ? QStringLiteral("+") : QStringLiteral("\u2212");
  return Preview{.valid = true,
                 .changeText = sign + StockUi::qty(double(q)),
                 .afterText = StockUi::qty(double(after)),
                 .look = look};
}

StockChange::Confirmation StockChange::confirm(Mode mode, const QString& text) const {
  const qint64 q = quantity(text);
  if (q <= 0) {
    return {.result = std::nullopt, .messageKey = "enter_valid_qty_error"};
  }
  if (mode == Mode::Remove && q > current_) {
    return {.result = std::nullopt, .messageKey = "insufficient_stock_error"};
  }
  return {.result = StockUpdateResult{mode == Mode::Add ? q : -q}, .messageKey = nullptr};
}

qint64 StockChange::clamped(qint64 current, qint64 delta) {
  qint64 sum = 0;
  // On overflow the sign of `delta` tells which end was passed, so the clamp still lands on
  // kMostStock or 0.
  if (__builtin_add_overflow(current, delta, &sum)) {
    sum = delta > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  return std::clamp<qint64>(sum, 0, kMostStock);
}
