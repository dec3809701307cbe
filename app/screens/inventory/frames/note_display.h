#pragma once

#include "screens/inventory/frames/model/inventory_note.h"

class QWidget;

// Shows an inventory model's note as a floating message over `page`'s window.
void showNote(QWidget* page, const InventoryNote& note);
