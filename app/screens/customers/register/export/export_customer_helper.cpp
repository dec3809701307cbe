/*
 * Asks for the dates, announces the export, runs it and shows its outcome, suspending at the
 * dialog and again at the run. The screen may be destroyed during either wait, so it is held by a
 * QPointer and tested after each. The services are held by reference and pointer and must outlive
 * the coroutine.
 */
#include "screens/customers/register/export/export_customer_helper.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

#include "screens/customers/register/actions/register_notice_view.h"
#include "screens/customers/register/day_of.h"
#include "widgets/export_range_dialog.h"

namespace {

const ExportRangeDialog::Texts kTexts{
    .title = QStringLiteral("Export Customers Data"),
    .about = QStringLiteral("You are about to export customer data for the selected date range.")};

}  // namespace

QCoro::Task<> ExportCustomerHelper::exportToExcel(QWidget* screen, CustomerExport::Request request, Services services) {
  const QPointer<QWidget> shown(screen);
  QCoro::Task<std::optional<ExportRangeDialog::Range>> asking =
      ExportRangeDialog::ask(screen, kTexts, {dayOf(request.filters.dateFrom), dayOf(request.filters.dateTo)});
  const std::optional<ExportRangeDialog::Range> range = co_await asking;
  if (!shown || !range || services.dialogs == nullptr) {
    co_return;
  }
  request.filters.dateFrom = range->from ? std::optional(QDateTime(*range->from, QTime(0, 0))) : std::nullopt;
  // The last day counts to its final second: 5 March to 5 March covers 00:00:00 to 23:59:59. An
  // unset date leaves its side open.
  request.filters.dateTo = range->to ? std::optional(QDateTime(*range->to, QTime(23, 59, 59))) : std::nullopt;
  showRegisterNotice(screen, {QStringLiteral("Preparing Export... Please wait."), RegisterNotice::Tone::Plain});
  QCoro::Task<std::optional<RegisterNotice>> running =
      CustomerExport::run(std::move(request), services.api, *services.dialogs, screen);
  const std::optional<RegisterNotice> outcome = co_await running;
  if (shown && outcome) {
    showRegisterNotice(screen, *outcome);
  }
}
