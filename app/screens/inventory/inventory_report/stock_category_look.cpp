/*
 * Gives a stock category key its fixed colour and icon by an exact, case-sensitive match, and
 * holds the shared list of keys.
 */
#include "screens/inventory/inventory_report/stock_category_look.h"

#include <QStringList>

StockCategoryLook StockCategoryLook::of(const QString& category) {
  if (category == QLatin1String("frames")) {
    return {0xFF4F46E5, ui::Icon::Eye};
  }
  if (category == QLatin1String("lenses")) {
    return {0xFF0D9488, ui::Icon::Circle};
  }
  if (category == QLatin1String("contact_lenses")) {
    return {0xFFEA580C, ui::Icon::Globe};
  }
  return {0xFF9333EA, ui::Icon::ShoppingBag};
}

const QStringList& StockCategoryLook::keys() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const QStringList kKeys{QStringLiteral("frames"), QStringLiteral("lenses"), QStringLiteral("contact_lenses"),
                                 QStringLiteral("products")};
  return kKeys;
}
