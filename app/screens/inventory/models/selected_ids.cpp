/*
 * Ticks or unticks one id; ticking it again keeps its place.
 */
#include "screens/inventory/models/selected_ids.h"

void SelectedIds::set(const QString& id, bool selected) {
  if (!selected) {
    ids_.removeAll(id);
  } else if (!ids_.contains(id)) {
    ids_.append(id);
  }
}
