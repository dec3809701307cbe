/*
 * Reads all pages of matching sales into one JSON array and turns it into a spreadsheet or a PDF.
 * Both exports take the shop's id from the settings, fetch through fetchAll() and report through a
 * notice; a cancelled save or a vanished screen reports nothing. They are coroutines, so the
 * screen may be destroyed while they wait, and a QPointer to it is tested after each wait before
 * the hooks are used. The services are held by reference and have to outlive the run.
 */
#include "screens/sales/register/sales_exports.h"

#include <array>
#include <set>
#include <string>

#include <QPointer>
#include <QWidget>
#include <QtDebug>

#include <QtConcurrent/QtConcurrentRun>

#include <nlohmann/json.hpp>
#include <qcoro/qcorofuture.h>

#include "core/json_values.h"
#include "l10n/localizer.h"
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

// Every matching sale, read a page at a time so that the backend holds one page of sales
// at once whatever the shop's size; the records, or the failure's text. A sale that moves
// to a later page while the pages are read (a newer one came first) is taken once.
QCoro::Task<Result<Json, QString>> fetchAll(ApiService& api, const SalesQuery& query, const QString& userId) {
  Json all = Json::array();
  // Ids are kept as their JSON text, so the number 7 and the string "7" count as different sales.
  std::set<std::string> taken;
  for (int page = 1;; ++page) {
    QCoro::Task<ApiResult> fetching =
        api.get(QStringLiteral("/api/sales"), query.params(userId, page, SalesExports::kPageRows));
    const ApiResult result = co_await std::move(fetching);
    if (!result) {
      co_return result.error().message;
    }
    const Json& data = json_values::member(result->body, "data");
    if (!data.is_array()) {
      co_return QStringLiteral("the answer holds no list of sales");
    }
    for (const Json& sale : data) {
      const Json& id = json_values::member(sale, "id");
      // A sale without an id can't be matched against earlier ones, so it is kept; insert()
      // reports false for an id already taken.
      if (id.is_null() || taken.insert(id.dump()).second) {
        all.push_back(sale);
      }
    }
    // A page that is not full is the last one. With 2500 sales the pages hold 1000, 1000 and 500;
    // with exactly 2000 a third, empty page ends the loop. The size tested is that of the answer,
    // before repeats are dropped, since a repeat must not look like the end.
    if (data.size() < static_cast<std::size_t>(SalesExports::kPageRows)) {
      co_return all;
    }
  }
}

}  // namespace

// Takes the records by value, as the keys are erased in place; erasing a key that a record lacks
// does nothing.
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
  // Whole days become bounds in local time: one day chosen as both ends runs from its first moment
  // to 23:59:59. An end left open stays unset and goes out as null.
  query.from = range->from ? std::optional(range->from->startOfDay()) : std::nullopt;
  query.to = range->to ? std::optional(QDateTime(*range->to, QTime(23, 59, 59))) : std::nullopt;
  // Adopted before the fetch, so the register keeps the chosen range even when the export then
  // fails.
  hooks.adoptRange(query.from, query.to);
  hooks.setLoading(true);

  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    hooks.setLoading(false);
    hooks.notify({kExportFailed + QStringLiteral("user_id not found"), FloatingMessage::Tone::Error});
    co_return;
  }
  QCoro::Task<Result<Json, QString>> fetching = fetchAll(services.api, query, *userId);
  Result<Json, QString> records = co_await std::move(fetching);
  // No hook may run once the screen is gone, not even the one that ends the loading state.
  if (!shown) {
    co_return;
  }
  hooks.setLoading(false);
  if (!records) {
    hooks.notify({kExportFailed + records.error(), FloatingMessage::Tone::Error});
    co_return;
  }
  if (records->empty()) {
    hooks.notify({QStringLiteral("No sales data to export."), FloatingMessage::Tone::Plain});
    co_return;
  }
  const ExportResult written = ExcelExporter::exportTableToExcel(
      spreadsheetRows(std::move(records.value())), excelFileName(QDateTime::currentDateTime()), services.dialogs,
      screen);
  // Cancelling is the user's own choice and not a failure, so it is tested before error() is read.
  if (!shown || written.isCancelled()) {
    co_return;
  }
  hooks.notify(written.isWritten() ? Notice{QStringLiteral("Excel exported: ") + written.path()}
                                   : Notice{kExportFailed + written.error(), FloatingMessage::Tone::Error});
}

QCoro::Task<std::optional<SalesExports::Notice>> SalesExports::saveStatement(QPointer<QWidget> screen,
                                                                           Services services, SalesQuery query,
                                                                           QString currency, QString userId) {
  QCoro::Task<Result<Json, QString>> fetching = fetchAll(services.api, query, userId);
  Result<Json, QString> records = co_await std::move(fetching);
  if (!screen) {
    co_return std::nullopt;
  }
  if (!records) {
    co_return Notice{kPdfCrash + records.error(), FloatingMessage::Tone::Error};
  }
  if (records->empty()) {
    co_return Notice{QStringLiteral("No transaction logs available to render PDF for current filters."),
                     FloatingMessage::Tone::Plain};
  }
  // Many thousand rows take seconds to paint: the window goes on answering meanwhile.
  QFuture<Result<QByteArray, QString>> rendering =
      QtConcurrent::run([currency, texts = statementTexts(dayOf(query.from), dayOf(query.to)),
                         rows = std::move(records.value())] { return renderStatementPdf(currency, texts, rows); });
  // The task owns the currency, the texts and the rows, and the texts are made before it starts,
  // so the worker thread uses nothing of the screen. The coroutine resumes here once the painting
  // is done.
  const Result<QByteArray, QString> pdf = co_await std::move(rendering);
  if (!screen) {
    co_return std::nullopt;
  }
  if (!pdf) {
    co_return Notice{kPdfCrash + pdf.error(), FloatingMessage::Tone::Error};
  }
  const plugins::SaveFileRequest request{
      .title = QStringLiteral("Save Sales Report"),
      .suggestedName = QStringLiteral("Sales_Report_%1.pdf").arg(QDateTime::currentMSecsSinceEpoch()),
      .nameFilters = {QStringLiteral("PDF (*.pdf)")},
      .defaultSuffix = QStringLiteral("pdf")};
  const ShownFile saved = PdfDownload::save(pdf.value(), request, services.dialogs, services.launcher, screen);
  if (saved.file.isCancelled()) {
    co_return std::nullopt;
  }
  if (!saved.file.isWritten()) {
    co_return Notice{kPdfCrash + saved.file.error(), FloatingMessage::Tone::Error};
  }
  // The file is already written at this point, so a viewer that did not open is a warning that
  // names the path, not an error.
  if (!saved.opened) {
    co_return Notice{l10n::text("file_saved_not_opened", {saved.file.path()}), FloatingMessage::Tone::Warning};
  }
  co_return Notice{QStringLiteral("PDF saved and opened successfully!")};
}

QCoro::Task<> SalesExports::exportToPdfStatement(QWidget* screen, Services services, SalesQuery query,
                                                 QString currency, Hooks hooks) {
  const QPointer<QWidget> shown(screen);
  const std::optional<QString> userId = SettingsStore::instance().get(keys::shopId);
  if (!userId) {
    co_return;
  }
  hooks.setLoading(true);
  QCoro::Task<std::optional<Notice>> saving = saveStatement(shown, services, std::move(query), currency, *userId);
  // saveStatement() calls no hooks itself: it returns what to say, so the loading state is ended
  // in one place for success, failure and cancelling alike.
  const std::optional<Notice> notice = co_await std::move(saving);
  if (notice && notice->tone == FloatingMessage::Tone::Error) {
    qDebug().noquote() << notice->text;
  }
  if (!shown) {
    co_return;
  }
  if (notice) {
    hooks.notify(*notice);
  }
  hooks.setLoading(false);
}
