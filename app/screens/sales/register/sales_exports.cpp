#include "screens/sales/register/sales_exports.h"

#include <array>

#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "services/export/excel_exporter.h"
#include "services/export/pdf_download.h"
#include "services/http/api_service.h"
#include "services/receipts/bank_statement_pdf.h"
#include "widgets/export_range_dialog.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kExportFailed = QStringLiteral("Export failed: ");
const QString kPdfCrash = QStringLiteral("Audit PDF Crash: ");

constexpr std::array<const char*, 4> kDroppedKeys{"id", "user_id", "products_json", "date"};

std::optional<QDate> dayOf(const std::optional<QDateTime>& bound) {
  return bound ? std::optional(bound->date()) : std::nullopt;
}

// Every matching sale in one page; the records, or the failure's text.
QCoro::Task<Result<Json, QString>> fetchAll(ApiService& api, const SalesQuery& query, const QString& userId) {
  QCoro::Task<ApiResult> fetching =
      api.get(QStringLiteral("/api/sales"), query.params(userId, 1, SalesExports::kAllRows));
  const ApiResult result = co_await std::move(fetching);
  if (!result) {
    co_return result.error().message;
  }
  const Json& data = json_values::member(result->body, "data");
  if (!data.is_array()) {
    co_return QStringLiteral("the answer holds no list of sales");
  }
  co_return Json(data);
}

}  // namespace

QList<ExcelRow> SalesExports::spreadsheetRows(Json records) {
  QList<ExcelRow> rows;
  rows.reserve(static_cast<qsizetype>(records.size()));
  for (Json& record : records) {
    for (const char* key : kDroppedKeys) {
      record.erase(key);
    }
    rows.append(ExcelRow(record));
  }
  return rows;
}

QString SalesExports::excelFileName(const QDateTime& now) {
  return QStringLiteral("sales_export_") + now.toString(QStringLiteral("yyyy_MM_dd_HH_mm_ss"));
}

QCoro::Task<> SalesExports::exportToExcel(QWidget* screen, Services services, SalesQuery query, Hooks hooks) {
  const QPointer<QWidget> shown(screen);
  QCoro::Task<std::optional<ExportRangeDialog::Range>> asking = ExportRangeDialog::ask(
      screen,
      {.title = QStringLiteral("Export Sales Data"),
       .about = QStringLiteral("You are about to export sales data for the selected date range."),
       .joiner = QStringLiteral("  \u2192   ")},
      {dayOf(query.from), dayOf(query.to)});
  const std::optional<ExportRangeDialog::Range> range = co_await std::move(asking);
  if (!shown || !range) {
    co_return;
  }
  query.from = range->from ? std::optional(range->from->startOfDay()) : std::nullopt;
  query.to = range->to ? std::optional(QDateTime(*range->to, QTime(23, 59, 59))) : std::nullopt;
  hooks.adoptRange(query.from, query.to);
  hooks.setLoading(true);

  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    hooks.setLoading(false);
    hooks.notify({kExportFailed + QStringLiteral("user_id not found"), true});
    co_return;
  }
  QCoro::Task<Result<Json, QString>> fetching = fetchAll(services.api, query, *userId);
  Result<Json, QString> records = co_await std::move(fetching);
  if (!shown) {
    co_return;
  }
  hooks.setLoading(false);
  if (!records) {
    hooks.notify({kExportFailed + records.error(), true});
    co_return;
  }
  if (records->empty()) {
    hooks.notify({QStringLiteral("No sales data to export.")});
    co_return;
  }
  const ExportResult written = ExcelExporter::exportTableToExcel(
      spreadsheetRows(std::move(records.value())), excelFileName(QDateTime::currentDateTime()), services.dialogs,
      screen);
  if (!shown || written.isCancelled()) {
    co_return;
  }
  hooks.notify(written.isWritten() ? Notice{QStringLiteral("Excel exported: ") + written.path()}
                                   : Notice{kExportFailed + written.error(), true});
}

QCoro::Task<> SalesExports::exportToPdfStatement(QWidget* screen, Services services, SalesQuery query,
                                                 QString currency, Hooks hooks) {
  const QPointer<QWidget> shown(screen);
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    co_return;
  }
  hooks.setLoading(true);
  QCoro::Task<Result<Json, QString>> fetching = fetchAll(services.api, query, *userId);
  const Result<Json, QString> records = co_await std::move(fetching);
  if (!shown) {
    co_return;
  }
  const auto crashed = [&hooks](const QString& error) {
    qDebug().noquote() << kPdfCrash + error;
    hooks.notify({kPdfCrash + error, true});
  };
  if (!records) {
    crashed(records.error());
  } else if (records->empty()) {
    hooks.notify({QStringLiteral("No transaction logs available to render PDF for current filters.")});
  } else if (const Result<QByteArray, QString> pdf =
                 generateBankStatementPdf(currency, dayOf(query.from), records.value(), dayOf(query.to));
             !pdf) {
    crashed(pdf.error());
  } else {
    const plugins::SaveFileRequest request{
        .title = QStringLiteral("Save Sales Report"),
        .suggestedName = QStringLiteral("Sales_Report_%1.pdf").arg(QDateTime::currentMSecsSinceEpoch()),
        .nameFilters = {QStringLiteral("PDF (*.pdf)")},
        .defaultSuffix = QStringLiteral("pdf")};
    const ExportResult saved = PdfDownload::save(pdf.value(), request, services.dialogs, services.launcher, screen);
    if (!shown) {
      co_return;
    }
    if (saved.isWritten()) {
      hooks.notify({QStringLiteral("PDF saved and opened successfully!")});
    } else if (saved.isFailed()) {
      crashed(saved.error());
    }
  }
  hooks.setLoading(false);
}
