#pragma once

#include <chrono>
#include <optional>

#include <QList>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

// The spreadsheet import's two transfers, on a plain client of their own (no identity
// headers, no cache, no outbox) that still carries the session's bearer token: the
// template workbook of a category downloaded into a folder, and a filled-in workbook
// uploaded for the backend to check and store.
class BulkImportService {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::chrono::seconds kTemplateTimeLimit{60};

  struct Download {
    bool saved = false;
    QString path;
    // Why nothing was saved, for the log.
    QString error;
  };

  struct Upload {
    // The backend's answer; nothing when the import failed.
    std::optional<Json> answer;
    // What the user is told when it failed.
    QString notice;
  };

  // "frames" gives "frames_official_template.xlsx".
  static QString templateFileName(const QString& category);
  // The import path with the category and the shop as query values, and the sheet rows to
  // take when only some are (the ones a report refused); all when `rows` is empty.
  static QUrl importUrl(const QUrl& base, const QString& category, const QString& userId, const QList<int>& rows = {});

  // Keeps the template only when the whole answer came within the time limit with 200
  // and is a workbook; it replaces an earlier file of that name only then.
  static QCoro::Task<Download> downloadTemplate(QUrl base, QString category, QString folder,
                                                std::chrono::milliseconds limit = kTemplateTimeLimit);
  static QCoro::Task<Upload> upload(QUrl base, QString category, QString filePath, QString userId,
                                    QList<int> rows = {});

  static const QString& tips();
};
