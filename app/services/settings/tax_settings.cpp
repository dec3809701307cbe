/*
 * Swaps the shared tax settings as a whole, storing them before changed() is emitted so that slots
 * read the new values.
 */
#include "services/settings/tax_settings.h"

#include <utility>

void TaxSettings::set(Values values) {
  if (values == values_) {
    return;
  }
  values_ = std::move(values);
  emit changed();
}
