#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Opens workbooks in LibreOffice (headless) and answers what its first sheet shows, to
// see a file as a spreadsheet user will. A text cell comes back in double quotes, so it
// differs from a number or a boolean ("007" against 7, TRUE); an empty cell is empty.
class SpreadsheetReadBack {
 public:
  // Each workbook's rows by the workbook's path; all converted in one run of LibreOffice.
  // The workbooks' file names must differ. `inputFilter` names how LibreOffice reads them
  // where it should not guess ("CSV:44,34,76,1" for a UTF-8 CSV with "," and '"').
  static QHash<QString, QList<QStringList>> read(const QStringList& workbooks, const QString& inputFilter = {});
};
