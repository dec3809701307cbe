/*
 * Maps a window width, or the size class drawn from it, to fixed layout numbers.
 */
#include "screens/repairing/repair_widths.h"

// The limits differ from those of entry(): at exactly 600 the form is Medium while the page still
// stacks, and at 1024 it is Large beside the middle row's narrower panel.
RepairWidths::FormSize RepairWidths::formSize(int windowWidth) {
  if (windowWidth < 600) {
    return FormSize::Small;
  }
  return windowWidth >= 1024 ? FormSize::Large : FormSize::Medium;
}

// Both limits count on the narrow side: 600 still stacks, 1024 is still the middle row.
RepairWidths::EntryArrangement RepairWidths::entry(int windowWidth) {
  if (windowWidth <= 600) {
    return {.stacked = true, .margin = 16, .gap = 0, .panelWidth = 0};
  }
  if (windowWidth <= 1024) {
    return {.stacked = false, .margin = 24, .gap = 24, .panelWidth = 260};
  }
  return {.stacked = false, .margin = 32, .gap = 40, .panelWidth = 340};
}

RepairWidths::FormLimits RepairWidths::limits(FormSize size) {
  switch (size) {
    case FormSize::Small:
      // Small leaves the switch for the default limits, whose zeros mean no limit.
      break;
    case FormSize::Medium:
      return {.cards = 500, .button = 350};
    case FormSize::Large:
      return {.cards = 650, .button = 400};
  }
  return {};
}
