#pragma once

#include <functional>

#include <QList>

#include <nlohmann/json.hpp>

#include "screens/inventory/bulk_import/import_look.h"

class AppDialog;
class QWidget;

// What an import did, in the list's look: the counts of rows added and refused, the rows
// an earlier import had stored already, then the refused rows with their reasons, or the
// list's all-clear body when none is listed (even when the count says some were refused).
// With refused rows listed, it offers to import only those rows once the sheet is mended:
// `importRows` gets their numbers after the dialog closed.
class ImportReportDialog {
 public:
  static AppDialog* open(QWidget* context, const ImportLook& look, const nlohmann::ordered_json& answer,
                         std::function<void(QList<int> rows)> importRows = {});
};
