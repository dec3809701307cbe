#pragma once

#include <QString>

#include "screens/inventory/models/lens_model.h"

// The texts the lens picker's field shows for a lens line.
class LensTexts {
 public:
  // After a choice from the list: "Zeiss SV (SPH: -1.25, CYL: +0.00, AXIS: 90.0 ) - Price: 1500.0".
  static QString listChoice(const LensModel& lens);
  // After a choice by barcode: as the list's, without the blank before the bracket.
  static QString barcodeChoice(const LensModel& lens);
  // When the field is filled again: "Zeiss / SV / (SPH: -1.25, CYL: +0.00, AXIS: 90.0)".
  static QString refill(const LensModel& lens);

 private:
  static QString powers(const LensModel& lens);
  static QString price(const LensModel& lens);
};
