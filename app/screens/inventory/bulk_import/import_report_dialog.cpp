#include "screens/inventory/bulk_import/import_report_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/bulk_import/import_failure_model.h"
#include "screens/inventory/stock_ui/stock_banner.h"
#include "ui/colors.h"
#include "ui/kit_button.h"
#include "widgets/app_buttons.h"
#include "widgets/app_dialog.h"

namespace {

QWidget* reportTile(QRgb color, ui::Icon icon, const QString& text) {
  return new StockBanner(text, icon, color);
}

QLabel* line(const QString& text, const char* role) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setProperty("role", QString::fromLatin1(role));
  return label;
}

}  // namespace

AppDialog* ImportReportDialog::open(QWidget* context, const ImportLook& look, const nlohmann::ordered_json& answer) {
  const ImportReport report = ImportReport::read(answer);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  auto* tiles = new QHBoxLayout;
  tiles->addWidget(reportTile(ui::colors::success, ui::Icon::CheckCircle,
                              l10n::text("items_added_success", {QString::number(report.successCount)})),
                   1);
  tiles->addWidget(report.perfect() ? reportTile(ui::colors::muted, ui::Icon::Check, l10n::text("no_errors_found"))
                                    : reportTile(ui::colors::danger, ui::Icon::TimesCircle,
                                                 l10n::text("items_rejected_errors",
                                                            {QString::number(report.failedCount)})),
                   1);
  layout->addLayout(tiles);
  if (!report.failures.isEmpty()) {
    layout->addWidget(line(QStringLiteral("⚠ ") + l10n::text("action_required_issues"), "subheading"));
    layout->addWidget(line(l10n::text("skipped_items_warning"), "caption"));
    auto* list = new QListView(body);
    list->setObjectName(QStringLiteral("importFailures"));
    list->setUniformItemSizes(true);
    list->setModel(new ImportFailureModel(report.failures, list));
    list->setFixedHeight(look.failureListHeight);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(list);
  }
  if (report.perfect()) {
    if (look.perfectAsBanner) {
      layout->addWidget(new StockBanner(l10n::text("perfect_upload_msg"), ui::Icon::CheckCircle, ui::colors::success));
    } else {
      auto* mark = line(QStringLiteral("✔\n") + l10n::text("perfect_upload_msg"), "subheading");
      mark->setAlignment(Qt::AlignCenter);
      layout->addWidget(mark);
    }
  }
  layout->addStretch(1);
  auto dialog = std::make_shared<QPointer<AppDialog>>();
  KitButton* done = AppButtons::primary(l10n::text("done_btn"), [dialog] { (*dialog)->accept(); });
  *dialog = new AppDialog({.title = l10n::text("upload_summary_title", {look.category.toUpper()}),
                           .subtitle = l10n::text("review_import_results"),
                           .icon = ui::Icon::CloudUpload,
                           .color = report.perfect() ? ui::colors::success : ui::colors::warning,
                           .child = body,
                           .actions = {done},
                           .maxWidth = 560},
                          context);
  (*dialog)->setObjectName(QStringLiteral("importReportDialog"));
  (*dialog)->setAttribute(Qt::WA_DeleteOnClose);
  (*dialog)->open();
  return *dialog;
}
