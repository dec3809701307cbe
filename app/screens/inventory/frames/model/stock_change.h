#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "screens/inventory/frames/model/frame_stock_state.h"
#include "screens/inventory/frames/model/stock_update_result.h"

// The frame stock dialog without its widgets: the quantity typed, the preview of the
// stock after the change, what confirming answers, and the quantity to send.
class StockChange {
 public:
  enum class Mode { Add, Remove };

  // How the preview colours the stock after the change.
  enum class AfterLook { Invalid, Negative, Low, Fine };

  struct Preview {
    bool valid = false;
    // "+4", "−4" (U+2212) or "—".
    QString changeText;
    // The stock after the change, or "—".
    QString afterText;
    AfterLook look = AfterLook::Invalid;
  };

  // What confirming leads to: a result, or the message key that keeps the dialog open.
  struct Confirmation {
    std::optional<StockUpdateResult> result;
    const char* messageKey = nullptr;
  };

  // The largest stock a change asks for: 2^31.
  static constexpr qint64 kMostStock = 2147483648LL;

  StockChange(qint64 current, qint64 minimum) : current_(current), minimum_(minimum) {}

  // The quantity text as a whole number (blanks and a sign allowed), 0 when it is none.
  static qint64 quantity(const QString& text);
  Preview preview(Mode mode, const QString& text) const;
  Confirmation confirm(Mode mode, const QString& text) const;

  // The stock to ask for after `delta`, within 0 to 2^31.
  static qint64 clamped(qint64 current, qint64 delta);

 private:
  qint64 current_;
  qint64 minimum_;
};
