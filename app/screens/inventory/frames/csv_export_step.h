#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;
namespace plugins {
class FileDialogs;
}  // namespace plugins

// The stock lists' CSV export of the rows shown: with no rows (the table holds its
// heading only) it says `emptyKey`'s text; otherwise it asks `dialogs` where to save
// `fileName`, writes the table there and says how that ended. A cancelled dialog (or
// none) says nothing.
// The save dialog's title, and the columns that hold numbers (the writer guards every
// other one as text); without them the writer tells numbers by their look.
struct CsvExportOptions {
  QString title{};
  std::optional<QSet<int>> numberColumns{};
};

class CsvExportStep {
 public:
  static void run(QWidget* page, plugins::FileDialogs* dialogs, const QList<QStringList>& table, const QString& fileName,
                  const char* emptyKey, const CsvExportOptions& options = {});
};
