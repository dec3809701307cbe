/*
 * Refuses a name that is empty or only whitespace after trimming.
 */
#include "screens/sales/till/counter_name_rule.h"

const char* CounterNameRule::problem(const QString& name) {
  return name.trimmed().isEmpty() ? "pos_err_counter_name_required" : nullptr;
}
