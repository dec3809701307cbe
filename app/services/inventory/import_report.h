#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// One row the backend refused.
struct ImportFailure {
  qint64 row = 0;
  QString identifier;
  QString reason;
};

// The backend's answer to an import, with the defaults of what it left out: a failure
// without "index" is the row of its position + 2 (the header is row 1), one without an
// identifier or a reason gets the translated "unknown item" or "invalid formatting".
struct ImportReport {
  qint64 successCount = 0;
  qint64 failedCount = 0;
  QList<ImportFailure> failures;

  static ImportReport read(const nlohmann::ordered_json& answer);
  // Only a report that refused nothing is a perfect upload, whatever its list holds.
  bool perfect() const { return failedCount < 1; }
};
