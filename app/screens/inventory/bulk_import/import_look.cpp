/*
 * Builds the settings by which each list's import wizard and report differ. Each function names
 * only what departs from the defaults in the struct, so changing a default there also changes the
 * lists that leave that member out. The initializers must keep the order in which the members are
 * declared.
 */
#include "screens/inventory/bulk_import/import_look.h"

namespace {

const QString kDescribedFallback = QStringLiteral("invalid_formatting_desc");
const QString kPerfectMessage = QStringLiteral("perfect_upload_msg");

}  // namespace

// Takes the default width, colour, icons and banner; only the category and the two text keys are
// its own.
ImportLook ImportLook::frames() {
  return {.category = QStringLiteral("frames"),
          .fallbackReasonKey = kDescribedFallback,
          .perfectKey = kPerfectMessage};
}

ImportLook ImportLook::lenses() {
  return {.category = QStringLiteral("lens"),
          .failureListHeight = 200,
          .fallbackReasonKey = kDescribedFallback,
          .perfectKey = kPerfectMessage,
          .perfectAsBanner = false};
}

// The all-clear text stands under the large check mark here, since perfectAsBanner is off.
ImportLook ImportLook::contactLenses() {
  return {.category = QStringLiteral("contact_lens"),
          .wizardWidth = 620,
          .selectColor = ui::colors::success,
          .fallbackReasonKey = kDescribedFallback,
          .perfectKey = kPerfectMessage,
          .perfectAsBanner = false,
          .cleanTileIcon = ui::Icon::Shield,
          .cleanIcon = ui::Icon::CheckCircle,
          .refusedIcon = ui::Icon::ListAlt};
}

// The only list with its own wording for both texts and with an icon on the report's done button.
ImportLook ImportLook::products() {
  return {.category = QStringLiteral("products"),
          .selectColor = ui::colors::success,
          .fallbackReasonKey = QStringLiteral("invalid_formatting_error"),
          .perfectKey = QStringLiteral("perfect_upload_success"),
          .doneIcon = true,
          .cleanTileIcon = ui::Icon::Shield,
          .cleanIcon = ui::Icon::FileText,
          .refusedIcon = ui::Icon::FileText};
}
