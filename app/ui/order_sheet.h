#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the order form's pieces: the eye cards with their choices and copy chip,
// the interpupillary distance card, and the customer look-up panel with its rows.
QString orderRules(const Sizes& px);

}  // namespace ui::sheet
