#pragma once

// The columns of the performance table, in display order; each is also a sort key.
enum class PerfColumn { Name, Category, Units, Value, Cost, Profit, Margin, Stock, LastSold };

inline constexpr int kPerfColumnCount = 9;
