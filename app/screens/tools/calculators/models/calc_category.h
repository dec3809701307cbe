#pragma once

#include <string>

// The groups of the vision tools hub's rail, in the rail's order.
enum class CalcCategory { prescription, lensFrame, contactLens, visionAge, business };

// The translation key of the category's label.
const char* labelKey(CalcCategory category);
std::string toString(CalcCategory category);
