#pragma once

#include <QList>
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
class CsvExportStep {
 public:
  static void run(QWidget* page, plugins::FileDialogs* dialogs, const QList<QStringList>& table, const QString& fileName,
                  const char* emptyKey);
};
