#pragma once

#include <optional>

#include <QtGlobal>

// The report's money is kept in minor units; the stock kit shows whole units.
inline std::optional<double> perfMajor(const std::optional<qint64>& minorUnits) {
  return minorUnits ? std::optional(double(*minorUnits) / 100.0) : std::nullopt;
}
