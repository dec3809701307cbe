#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the shop settings page: its tab entries and pills, the choice boxes of
// the tax card, the placeholder chips, and the logo box with its camera button.
QString shopRules(const Sizes& px);

}  // namespace ui::sheet
