#pragma once

#include <nlohmann/json.hpp>

#include "screens/inventory/bulk_import/import_look.h"

class AppDialog;
class QWidget;

// What an import did: the rows added, the rows refused with their reasons, or the
// message that all went through, which only a report without refused rows shows.
class ImportReportDialog {
 public:
  static AppDialog* open(QWidget* context, const ImportLook& look, const nlohmann::ordered_json& answer);
};
