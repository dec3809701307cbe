/*
 * Maps each category to its translation key and to a qualified name, both through switches over
 * the enumerators. Neither switch has a default case, which lets compilers warn when a new
 * enumerator isn't handled; a value outside the enumeration gives an empty string.
 */
#include "calc_category.h"

const char* labelKey(CalcCategory category) {
  switch (category) {
    case CalcCategory::prescription:
      return "oc_cat_prescription";
    case CalcCategory::lensFrame:
      return "oc_cat_lens_frame";
    case CalcCategory::contactLens:
      return "oc_cat_contact_lens";
    case CalcCategory::visionAge:
      return "oc_cat_vision_age";
    case CalcCategory::business:
      return "oc_cat_business";
  }
  return "";
}

std::string toString(CalcCategory category) {
  switch (category) {
    case CalcCategory::prescription:
      return "CalcCategory.prescription";
    case CalcCategory::lensFrame:
      return "CalcCategory.lensFrame";
    case CalcCategory::contactLens:
      return "CalcCategory.contactLens";
    case CalcCategory::visionAge:
      return "CalcCategory.visionAge";
    case CalcCategory::business:
      return "CalcCategory.business";
  }
  return {};
}
