/*
 * Names an acuity notation as text, with the enum's name in front; a value outside the enum gives
 * an empty string.
 */
#include "optics_records.h"

std::string toString(AcuityNotation notation) {
  switch (notation) {
    case AcuityNotation::metric:
      return "AcuityNotation.metric";
    case AcuityNotation::imperial:
      return "AcuityNotation.imperial";
    case AcuityNotation::decimal:
      return "AcuityNotation.decimal";
    case AcuityNotation::logMar:
      return "AcuityNotation.logMar";
    case AcuityNotation::mar:
      return "AcuityNotation.mar";
  }
  return {};
}
