#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the receipt previews: the dark bar with its serial badge, the receipt's
// cards, badges and detail box, and the balance box, red while money is owed.
QString receiptRules(const Sizes& px);

}  // namespace ui::sheet
