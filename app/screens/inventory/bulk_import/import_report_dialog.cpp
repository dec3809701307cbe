/*
 * Turns the backend's answer to an import into a report dialog. The answer is first read into
 * counts and a list of refusals; the tiles and header come from the former, the body and the retry
 * button from the latter. The buttons have to exist before the dialog that holds them, so they
 * reach it through a shared pointer that is filled in last. Retrying closes this report and hands
 * the refused row numbers back to the caller.
 */
#include "screens/inventory/bulk_import/import_report_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/bulk_import/import_failure_delegate.h"
#include "screens/inventory/bulk_import/import_failure_model.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "ui/colors.h"
#include "ui/icon_label.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

QWidget* reportTile(QRgb color, ui::Icon icon, const QString& text) {
  return new StockBanner(text, icon, color);
}

// The role is a dynamic property, which style sheets can select on; the text wraps so that long
// translations don't widen the dialog.
QLabel* line(const QString& text, const char* role) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setProperty("role", QString::fromLatin1(role));
  return label;
}

// The body of a report that lists no refused row, as the list shows it.
QWidget* allClear(const ImportLook& look) {
  // The key is only known at run time, from the look, so it is looked up through the Localizer
  // instance.
  const QString text = Localizer::instance().text(look.perfectKey);
  QWidget* body = nullptr;
  if (look.perfectAsBanner) {
    body = new StockBanner(text, ui::Icon::CheckCircle, ui::colors::success);
  } else {
    body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(new IconLabel(ui::Icon::CheckCircle, "hero", "success"), 0, Qt::AlignHCenter);
    QLabel* words = line(text, "subheading");
    words->setProperty("tone", QStringLiteral("success"));
    words->setAlignment(Qt::AlignCenter);
    column->addWidget(words);
  }
  // Both variants carry the same object name, so the body can be found whichever one the list
  // uses.
  body->setObjectName(QStringLiteral("importAllClear"));
  return body;
}

}  // namespace

AppDialog* ImportReportDialog::open(QWidget* context, const ImportLook& look, const nlohmann::ordered_json& answer,
                                    std::function<void(QList<int> rows)> importRows) {
  // The look's fallback key goes into the reading, so that refusals which came without a reason
  // have one before the model sees them.
  const ImportReport report = ImportReport::read(answer, look.fallbackReasonKey);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto* tiles = new QHBoxLayout;
  // Both tiles get stretch 1 and so share the width evenly, however long their texts are.
  tiles->addWidget(reportTile(ui::colors::success, ui::Icon::CheckCircle,
                              l10n::text("items_added_success", {QString::number(report.successCount)})),
                   1);
  tiles->addWidget(report.perfect() ? reportTile(ui::colors::muted, look.cleanTileIcon, l10n::text("no_errors_found"))
                                    : reportTile(ui::colors::danger, ui::Icon::TimesCircle,
                                                 l10n::text("items_rejected_errors",
                                                            {QString::number(report.failedCount)})),
                   1);
  layout->addLayout(tiles);
  // Rows stored by an earlier import get a line of their own below the two tiles, and none at all
  // when the count is zero.
  if (report.alreadyImportedCount > 0) {
    auto* already = reportTile(ui::colors::muted, ui::Icon::InfoCircle,
                               l10n::plural("items_already_imported", report.alreadyImportedCount,
                                            {QString::number(report.alreadyImportedCount)}));
    already->setObjectName(QStringLiteral("importAlreadyImported"));
    layout->addWidget(already);
  }
  // The tiles follow the counts, the body only the list: a count of refusals without
  // their list still shows the all-clear body.
  if (report.failures.isEmpty()) {
    layout->addWidget(allClear(look));
  } else {
    layout->addWidget(line(QStringLiteral("⚠ ") + l10n::text("action_required_issues"), "subheading"));
    layout->addWidget(line(l10n::text("skipped_items_warning"), "caption"));
    auto* list = new QListView(body);
    list->setObjectName(QStringLiteral("importFailures"));
    // Lets the view measure one row and reuse its height, which keeps long reports quick to lay
    // out; it holds only while the delegate gives each row the same size.
    list->setUniformItemSizes(true);
    // A view does not own its model or its delegate, so both are made children of the list and are
    // deleted with it.
    list->setModel(new ImportFailureModel(report.failures, list));
    list->setItemDelegate(new ImportFailureDelegate(list));
    // The height stays fixed however many rows were refused; longer lists scroll inside the box.
    list->setFixedHeight(look.failureListHeight);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
  }
  layout->addStretch(1);
  // The button handlers copy this holder while it is still empty and read it only on a click,
  // after the dialog has been put into it. The inner QPointer becomes null once the dialog is
  // deleted.
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  AppPrimaryOptions doneLook;
  if (look.doneIcon) {
    doneLook.icon = ui::Icon::Check;
  }
  KitButton* done = AppButtons::primary(l10n::text("done_btn"), [dialog] { (*dialog)->accept(); }, doneLook);
  done->setObjectName(QStringLiteral("importReportDone"));
  QList<QWidget*> actions;
  const QList<int> failedRows = report.failedRows();
  // The retry needs both a callback and at least one row number, so a caller that passes no
  // callback gets a report with the done button alone.
  if (importRows && !failedRows.isEmpty()) {
    KitButton* retry = AppButtons::secondary(
        l10n::text("import_failed_rows_btn"),
        [dialog, importRows, failedRows] {
          (*dialog)->accept();
          // Runs after the report was accepted, so that a new import and its own report don't open
          // on top of this one. The numbers were copied into the handler because the report read
          // above ends with this function.
          importRows(failedRows);
        },
        {.icon = ui::Icon::Upload});
    retry->setObjectName(QStringLiteral("importFailedRows"));
    actions << retry;
  }
  actions << done;
  *dialog = new AppDialog({.title = l10n::text("upload_summary_title", {look.category.toUpper()}),
                           .subtitle = l10n::text("review_import_results"),
                           .icon = report.perfect() ? look.cleanIcon : look.refusedIcon,
                           .color = report.perfect() ? ui::colors::success : ui::colors::warning,
                           .child = body,
                           .actions = actions,
                           .maxWidth = 560},
                          context);
  (*dialog)->setObjectName(QStringLiteral("importReportDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  // The dialog deletes itself when closed, so a caller that keeps this pointer longer should hold
  // it in a QPointer.
  return *dialog;
}
