/*
 * Turns a request into a register query, has CustomerExportReader read the records, flattens them
 * into rows and passes those to ExcelExporter. Each outcome becomes one notice for the user, apart
 * from a cancelled save, which gives none.
 */
#include "screens/customers/register/export/customer_export.h"

#include <QLocale>

#include "file_selector/file_dialogs.h"
#include "l10n/number_pattern.h"
#include "screens/customers/register/customer_register_model.h"
#include "screens/customers/register/export/customer_export_reader.h"
#include "screens/customers/register/export/customer_export_rows.h"
#include "services/export/excel_exporter.h"

namespace {

using Tone = RegisterNotice::Tone;

QString grouped(qint64 count) { return NumberPattern(QLocale::c(), 0, 0).format(double(count)); }

RegisterNotice failed(const QString& reason) { return {QStringLiteral("Export failed: ") + reason, Tone::Error}; }

}  // namespace

// Uses the register's own query builder, so the export filters and sorts as the screen does. The
// reader sets its own page number and size for each request.
CustomerQuery CustomerExport::queryFor(const Request& request) {
  return CustomerRegisterModel::queryFor(request.filters, 0, CustomerExportReader::kMostRows, request.sortColumn,
                                         request.sortAscending, request.userId);
}

// Writing 200 of 350 records adds "(200 of 350 records; ...)"; when nothing was left out, only the
// path is given.
QString CustomerExport::writtenText(const QString& path, qint64 written, qint64 available) {
  QString text = QStringLiteral("Excel exported successfully: ") + path;
  if (available > written) {
    text += QStringLiteral(" (") + grouped(written) + QStringLiteral(" of ") + grouped(available) +
            QStringLiteral(" records; narrow the filters to export the rest)");
  }
  return text;
}

// The request is copied into the coroutine, but api, dialogs and parent are used by reference or
// pointer and must last until it ends, since the dialogs come up only after the read.
QCoro::Task<std::optional<RegisterNotice>> CustomerExport::run(Request request, ApiService& api,
                                                               plugins::FileDialogs& dialogs, QWidget* parent) {
  QCoro::Task<RecordRead<CustomerExportReader::Read>> reading = CustomerExportReader::read(queryFor(request), api);
  const RecordRead<CustomerExportReader::Read> read = co_await reading;
  if (!read.ok()) {
    co_return failed(read.error());
  }
  const std::vector<CustomerItem>& items = read.value().items;
  // Checked before the exporter runs, so the user is not asked for a folder when there is nothing
  // to write.
  if (items.empty()) {
    co_return RegisterNotice{QStringLiteral("No customer data found to export."), Tone::Plain};
  }
  // The type column is needed only when both kinds are mixed, as in the register's table.
  const bool withType = request.filters.customerType == RegisterFilters::kAllCustomers;
  const QList<ExcelRow> rows = CustomerExportRows::rowsOf(items, withType);
  const ExportResult result = ExcelExporter::exportTableToExcel(
      rows, CustomerExportRows::fileName(QDateTime::currentDateTime()), dialogs, parent);
  if (result.isCancelled()) {
    co_return std::nullopt;
  }
  if (result.isFailed()) {
    co_return failed(result.error());
  }
  // The number written comes from the items after the cap, while available counts the records from
  // before it; the gap between them is what writtenText reports.
  co_return RegisterNotice{writtenText(result.path(), static_cast<qint64>(items.size()), read.value().available),
                           Tone::Success};
}
