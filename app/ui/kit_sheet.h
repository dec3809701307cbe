#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the kits the management and till screens are built from: search field,
// pager, data table, dialog frame, the small icon buttons beside them and the drop-downs
// on dark bands.
QString kitRules(const Sizes& px);

}  // namespace ui::sheet
