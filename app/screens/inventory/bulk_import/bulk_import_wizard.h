#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QRgb>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "screens/inventory/bulk_import/import_look.h"

class AppDialog;
class QWidget;
namespace plugins {
class FileDialogs;
}  // namespace plugins

// The three steps of a spreadsheet import (download the template, fill it in, upload
// it), the transfers they start with their messages, and the report afterwards.
class BulkImportWizard {
 public:
  // Opens the wizard over `context`, asking `dialogs` for the template's folder and the
  // workbook (none: both steps end as cancelled); after an import the list's
  // `afterImport` starts and the report opens.
  static AppDialog* open(QWidget* context, plugins::FileDialogs* dialogs, ImportLook look,
                         std::function<void()> afterImport);

  // Asks for a folder and downloads the category's template into it, saying how it went.
  static QCoro::Task<> downloadTemplateSheet(QWidget* context, plugins::FileDialogs* dialogs, QString category);
  // Asks for a workbook and uploads it, all its rows or only `rows` (sheet row numbers);
  // the answer, or nothing when cancelled or failed (the notice already shown).
  static QCoro::Task<std::optional<nlohmann::ordered_json>> executeBulkImport(QWidget* context,
                                                                              plugins::FileDialogs* dialogs,
                                                                              QString category, QList<int> rows = {});
  // The notice of a failed transfer: "Notice", the message and "Dismiss".
  static AppDialog* showFriendlyError(QWidget* context, const QString& message);

 private:
  // Imports a workbook (only `rows` when some are named) and opens the report, which can
  // start this again for the rows it refused.
  static QCoro::Task<> selectFile(QWidget* context, plugins::FileDialogs* dialogs, ImportLook look,
                                  std::function<void()> afterImport, QList<int> rows = {});
  static QWidget* step(const QString& number, QRgb color, const QString& title, const QString& description,
                       QWidget* control);
};
