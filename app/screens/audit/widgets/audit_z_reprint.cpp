/*
 * Prints a closed shift's report again from the z_snapshot object in its row. start checks the
 * snapshot, opens the question and returns at once; the printing happens later, in the handler of
 * the dialog's acceptance, where a false from print becomes an error message.
 */
#include "screens/audit/widgets/audit_z_reprint.h"

#include <QPointer>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "core/json_values.h"
#include "l10n/localizer.h"
#include "screens/audit/widgets/audit_reprint_confirm.h"
#include "screens/sales/pos_ui.h"
#include "screens/sales/till/shift_close_model.h"
#include "services/receipts/thermal_report_service.h"

void AuditZReprint::start(QWidget* context, const nlohmann::ordered_json& row, const QString& currency,
                          plugins::DocumentPrinter* printer) {
  const nlohmann::ordered_json& snapshot = json_values::member(row, "z_snapshot");
  if (!snapshot.is_object()) {
    PosUi::snack(context, l10n::text("pos_audit_no_z_snapshot"), true);
    return;
  }
  auto* confirm = new AuditReprintConfirm(context);
  confirm->setAttribute(Qt::WA_DeleteOnClose);
  // The page may go while the question is open: only a page still shown prints.
  const QPointer<QWidget> page(context);
  // The snapshot is captured by value, since the caller's row may be gone by the time the user
  // answers. The printer is captured as a bare pointer and must outlive the question.
  QObject::connect(confirm, &QDialog::accepted, context, [page, snapshot, currency, printer] {
    if (!page.isNull() && page->isVisible() && !print(page, snapshot, currency, printer)) {
      PosUi::snack(page, l10n::text("pos_err_print"), true);
    }
  });
  confirm->open();
}

bool AuditZReprint::print(QWidget* context, const nlohmann::ordered_json& snapshot, const QString& currency,
                          plugins::DocumentPrinter* printer) {
  // Having no printer counts as a failed print, so the user gets the same message.
  if (printer == nullptr) {
    return false;
  }
  return ThermalReportService::printReport(*printer, context, currency, true, Localizer::instance().currentLanguage(),
                                           ShiftCloseModel::storedPaperMm(), snapshot,
                                           true) != plugins::PrintOutcome::Failed;
}
