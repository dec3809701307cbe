#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

// The signed change the product stock dialog answers: +N adds, -N removes, N at least 1.
struct ProductStockUpdateResult {
  qint64 change = 0;
};

// The product stock dialog without its widgets: the live preview and what submitting
// answers.
class ProductStockChange {
 public:
  enum class Mode { Add, Remove };
  // The colour of the new stock: an entry that cannot be, none left, a few, enough.
  enum class NewLook { Invalid, Empty, Low, Fine };

  struct Preview {
    // "+" or "−" (U+2212) and the amount, 0 for a negative one.
    QString change;
    // The new stock, or "—" for an entry that cannot be.
    std::optional<qint64> newStock;
    NewLook look = NewLook::Fine;
  };

  struct Submission {
    std::optional<ProductStockUpdateResult> result;
    // The message key that keeps the dialog open, empty with a result.
    QString messageKey;
  };

  explicit ProductStockChange(qint64 quantity) : quantity_(quantity) {}

  qint64 quantity() const { return quantity_; }
  // The amount typed, as a whole number; 0 for anything else ("2.5", words, blanks).
  static qint64 amount(const QString& text);
  Preview preview(Mode mode, const QString& text) const;
  Submission submit(Mode mode, const QString& text) const;

 private:
  qint64 quantity_;
};
