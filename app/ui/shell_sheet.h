#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the home shell: the sidebar's brand block, support button, avatar and
// sign-out, and the dashboard's header, badges and store button.
QString shellRules(const Sizes& px);

}  // namespace ui::sheet
