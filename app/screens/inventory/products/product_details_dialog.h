#pragma once

#include <functional>

#include "screens/inventory/models/product_item.h"

class AppDialog;
class CurrencyProvider;
class QWidget;

// The read-only details of a product: its stock state, prices, supplier and
// description, with the list's ways to its edit page and to a stock change. Those two
// are the list's own: they close the dialog before they go on.
class ProductDetailsDialog {
 public:
  struct Actions {
    std::function<void()> edit{};
    std::function<void()> updateStock{};
  };

  // Opens the dialog over `context` and returns at once.
  static AppDialog* show(QWidget* context, const CurrencyProvider* currency, const ProductItem& product,
                         Actions actions);
  // The text trimmed, or "—" when nothing is left.
  static QString orDash(const QString& text);
};
