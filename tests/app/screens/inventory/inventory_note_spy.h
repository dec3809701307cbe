#pragma once

#include <QList>
#include <QSignalSpy>

#include "screens/inventory/frames/model/inventory_note.h"
#include "spy_values.h"

// The notes a list controller's note signal carried, oldest first.
inline QList<InventoryNote> notesOf(const QSignalSpy& spy) { return SpyValues::first<InventoryNote>(spy); }
