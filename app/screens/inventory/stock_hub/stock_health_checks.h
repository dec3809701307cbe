#pragma once

#include <array>

#include <QRgb>

#include "ui/icons.h"

// The four data-health checks of the stock snapshot, in the order the hub shows them.
struct StockHealthCheck {
  const char* key;
  const char* labelKey;
  ui::Icon icon;
  QRgb color;  // while the check finds items

  static const std::array<StockHealthCheck, 4>& all();
};
