#include "screens/inventory/stock_hub/stock_health_checks.h"

namespace {

constexpr QRgb kAmber = 0xFFD97706;
constexpr QRgb kRed = 0xFFDC2626;

}  // namespace

const std::array<StockHealthCheck, 4>& StockHealthCheck::all() {
  static const std::array<StockHealthCheck, 4> kChecks{{
      {"missing_cost", "stk_missing_cost", ui::Icon::Money, kAmber},
      {"missing_price", "stk_missing_price", ui::Icon::Tag, kAmber},
      {"cost_above_price", "stk_cost_above_price", ui::Icon::ArrowDown, kRed},
      {"negative_stock", "stk_negative_stock", ui::Icon::MinusCircle, kRed},
  }};
  return kChecks;
}

