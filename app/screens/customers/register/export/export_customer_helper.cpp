#include "screens/customers/register/export/export_customer_helper.h"

#include <memory>

#include <QDialog>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include "screens/customers/register/actions/register_notice_view.h"
#include "screens/customers/register/export/export_dialog.h"
#include "widgets/app_dialog.h"
#include "widgets/dialog_answer.h"

namespace {

std::optional<QDate> dayOf(const std::optional<QDateTime>& moment) {
  return moment ? std::optional(moment->date()) : std::nullopt;
}

// The dates confirmed with "Export"; nothing when the user cancelled or closed the
// question.
QCoro::Task<std::optional<ExportDialog::Range>> askRange(QWidget* screen, ExportDialog::Range range) {
  // The dates as confirmed, taken before the dialog and its body go.
  auto confirmed = std::make_shared<std::optional<ExportDialog::Range>>();
  AppDialog* dialog = ExportDialog::open(screen, range, confirmed);
  QCoro::Task<int> answering = DialogAnswer::of(dialog);
  const int answer = co_await std::move(answering);
  co_return answer == QDialog::Accepted ? *confirmed : std::nullopt;
}

}  // namespace

QCoro::Task<> ExportCustomerHelper::exportToExcel(QWidget* screen, CustomerExport::Request request, Services services) {
  const QPointer<QWidget> shown(screen);
  QCoro::Task<std::optional<ExportDialog::Range>> asking =
      askRange(screen, {dayOf(request.filters.dateFrom), dayOf(request.filters.dateTo)});
  const std::optional<ExportDialog::Range> range = co_await asking;
  if (!shown || !range || services.dialogs == nullptr) {
    co_return;
  }
  request.filters.dateFrom = range->from ? std::optional(QDateTime(*range->from, QTime(0, 0))) : std::nullopt;
  request.filters.dateTo = range->to ? std::optional(QDateTime(*range->to, QTime(23, 59, 59))) : std::nullopt;
  showRegisterNotice(screen, {QStringLiteral("Preparing Export... Please wait."), RegisterNotice::Tone::Plain});
  QCoro::Task<std::optional<RegisterNotice>> running =
      CustomerExport::run(std::move(request), services.api, *services.dialogs, screen);
  const std::optional<RegisterNotice> outcome = co_await running;
  if (shown && outcome) {
    showRegisterNotice(screen, *outcome);
  }
}
