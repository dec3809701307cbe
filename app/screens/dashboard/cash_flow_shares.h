#pragma once

#include <array>
#include <optional>

// The three parts of the cash-flow ring: money in, and the expenses split into
// outflows (four tenths) and store expenses (six tenths), each with its whole per cent
// of their sum.
struct CashFlowShare {
  double value = 0;
  int percent = 0;
};

class CashFlowShares {
 public:
  // Inflows, outflows, store expenses; nothing when there is no money to share out.
  static std::optional<std::array<CashFlowShare, 3>> of(double cashIn, double expenses);
};
