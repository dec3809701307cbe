#include "screens/inventory/stock_hub/stock_health_checks.h"

#include "ui/colors.h"

const std::array<StockHealthCheck, 4>& StockHealthCheck::all() {
  static const std::array<StockHealthCheck, 4> kChecks{{
      {"missing_cost", "stk_missing_cost", ui::Icon::Money, ui::colors::warning},
      {"missing_price", "stk_missing_price", ui::Icon::Tag, ui::colors::warning},
      {"cost_above_price", "stk_cost_above_price", ui::Icon::ArrowDown, ui::colors::danger},
      {"negative_stock", "stk_negative_stock", ui::Icon::MinusCircle, ui::colors::danger},
  }};
  return kChecks;
}

