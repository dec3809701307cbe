#pragma once

#include <QString>

#include "ui/sheet_units.h"

namespace ui::sheet {

// The rules of the WhatsApp card and its dialogs: the tinted status banner, the notice,
// the action tiles, the notification rows, the pairing code and the template preview.
QString messagingRules(const Sizes& px);

}  // namespace ui::sheet
