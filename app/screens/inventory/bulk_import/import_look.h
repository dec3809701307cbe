#pragma once

#include <QString>

#include "ui/icons.h"

// What tells one list's import wizard and report from another's. Everything else of the
// two dialogs is the same for every list.
struct ImportLook {
  // The category handed to the backend; upper-cased it names the list in both titles.
  QString category;
  int wizardWidth = 600;
  // The colour of the wizard's upload button.
  QRgb selectColor = ui::colors::accent;
  // The height of the report's scrolling box of refused rows.
  int failureListHeight = 180;
  // The reason shown for a refused row that came without one.
  QString fallbackReasonKey;
  // The report's all-clear body: this text in a green banner, else under a large check mark.
  QString perfectKey;
  bool perfectAsBanner = true;
  bool doneIcon = false;
  // The icon of the grey tile of a report that refused nothing.
  ui::Icon cleanTileIcon = ui::Icon::Check;
  // The report's header icon without refused rows and with some.
  ui::Icon cleanIcon = ui::Icon::CloudUpload;
  ui::Icon refusedIcon = ui::Icon::CloudUpload;

  static ImportLook frames();
  static ImportLook lenses();
  static ImportLook contactLenses();
  static ImportLook products();
};
