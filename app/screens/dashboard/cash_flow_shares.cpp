/*
 * Turns cash in and expenses into three values with per cents: 100 and 100 give 50, 20 and 30.
 */
#include "screens/dashboard/cash_flow_shares.h"

#include <cmath>

std::optional<std::array<CashFlowShare, 3>> CashFlowShares::of(double cashIn, double expenses) {
  const std::array<double, 3> values{cashIn, 0.4 * expenses, 0.6 * expenses};
  const double total = values[0] + values[1] + values[2];
  // Written as a negation so that a NaN total, which is not greater than zero, is turned away too.
  if (!(total > 0) || !std::isfinite(total)) {
    return std::nullopt;
  }
  std::array<CashFlowShare, 3> shares{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Rounded one by one, so the sum can miss 100: 39.4 in and 60.6 spent give 39, 24 and 36.
    shares[i] = {values[i], static_cast<int>(std::round(values[i] / total * 100))};
  }
  return shares;
}
