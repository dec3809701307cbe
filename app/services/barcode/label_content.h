#pragma once

#include <QString>

// What one item's labels show.
struct LabelContent {
  QString code;
  QString currencySymbol;
  QString displayName;
  double price = 0;
  bool printName = true;
  bool printPrice = true;
};
