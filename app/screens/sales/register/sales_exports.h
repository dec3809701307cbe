#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <qcoro/qcorotask.h>

#include "services/export/excel_row.h"
#include "ui/floating_message.h"

#include "screens/sales/register/sales_query.h"

class ApiService;

namespace plugins {
class FileDialogs;
class UrlLauncher;
}  // namespace plugins

// The register's two exports of every sale its filters match, fetched a page at a time:
// the spreadsheet of a date range chosen first, and the account statement PDF saved
// where the user chooses and opened. What the register must do along the way it is told
// through its hooks, and only while its screen is still shown.
class SalesExports {
 public:
  // The sales one request of an export reads.
  static constexpr int kPageRows = 1000;

  struct Services {
    ApiService& api;
    plugins::FileDialogs& dialogs;
    plugins::UrlLauncher& launcher;
  };
  // A floating message in the look of what happened.
  struct Notice {
    QString text;
    FloatingMessage::Tone tone = FloatingMessage::Tone::Success;
  };
  struct Hooks {
    std::function<void(bool loading)> setLoading;
    // The range the spreadsheet was confirmed for becomes the register's.
    std::function<void(std::optional<QDateTime> from, std::optional<QDateTime> to)> adoptRange;
    std::function<void(const Notice& notice)> notify;
  };

  static QCoro::Task<> exportToExcel(QWidget* screen, Services services, SalesQuery query, Hooks hooks);
  static QCoro::Task<> exportToPdfStatement(QWidget* screen, Services services, SalesQuery query, QString currency,
                                            Hooks hooks);

  // The spreadsheet file's name for `now`: "sales_export_" and the date and time.
  static QString excelFileName(const QDateTime& now);
  // The spreadsheet's rows: the records without the keys a spreadsheet user has no use
  // for ("id", "user_id", "products_json", "date").
  static QList<ExcelRow> spreadsheetRows(nlohmann::ordered_json records);

 private:
  // Fetches, paints and saves the statement; what to tell the register, nothing when the
  // save was cancelled or the screen is gone.
  static QCoro::Task<std::optional<Notice>> saveStatement(QPointer<QWidget> screen, Services services,
                                                          SalesQuery query, QString currency, QString userId);
};
