#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One row the backend refused; `row` is its number in the sheet as the report shows it.
struct ImportFailure {
  QString row;
  QString identifier;
  QString reason;
};

// The backend's answer to an import, with the defaults of what it left out: absent counts
// are 0; a failure's "index" is shown as its text, and one without is the row of its
// position + 2 (the header is row 1); one without an identifier or a reason gets the
// translated "unknown_item" or the list's own fallback reason.
struct ImportReport {
  qint64 successCount = 0;
  qint64 failedCount = 0;
  QList<ImportFailure> failures;
  // Rows equal to ones an earlier import stored, which were not stored again.
  qint64 alreadyImportedCount = 0;

  static ImportReport read(const nlohmann::ordered_json& answer,
                           const QString& fallbackReasonKey = QStringLiteral("invalid_formatting_desc"));
  // Only a report that refused nothing is a perfect upload, whatever its list holds.
  bool perfect() const { return failedCount < 1; }
  // The sheet row numbers of the refused rows, for importing only those again once mended.
  QList<int> failedRows() const;
};
