#pragma once

#include <nlohmann/json.hpp>

#include "screens/inventory/bulk_import/import_look.h"

class AppDialog;
class QWidget;

// What an import did, in the list's look: the counts of rows added and refused, then the
// refused rows with their reasons, or the list's all-clear body when none is listed
// (even when the count says some were refused).
class ImportReportDialog {
 public:
  static AppDialog* open(QWidget* context, const ImportLook& look, const nlohmann::ordered_json& answer);
};
