#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "screens/inventory/frames/model/stock_change.h"

// The signed change the contact-lens stock dialog answers: positive adds, negative
// removes, never 0.
struct ContactLensStockUpdateResult {
  qint64 change = 0;
};

// The contact-lens stock dialog without its widgets: the preview of the three boxes and
// what confirming answers.
class ContactLensStockChange {
 public:
  using Mode = StockChange::Mode;
  // The colour of the new stock: below 0, exactly 0, anything else.
  enum class NewLook { Negative, Empty, Fine };

  struct Preview {
    QString current;
    // "+" or "−" (U+2212) and the amount.
    QString change;
    QString newStock;
    NewLook look = NewLook::Fine;
  };

  struct Confirmation {
    std::optional<ContactLensStockUpdateResult> result;
    // The message key that keeps the dialog open, empty with a result.
    QString messageKey;
  };

  explicit ContactLensStockChange(qint64 quantity) : quantity_(quantity) {}

  Preview preview(Mode mode, const QString& text) const;
  Confirmation confirm(Mode mode, const QString& text) const;

 private:
  qint64 quantity_;
};
